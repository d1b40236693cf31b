#pragma once

#include "app/platform/SecretBackend.h"

namespace quillbrook {

// Secrets in the desktop keyring through libsecret: one item per service and account under the
// schema "dev.quillbrook.Quillbrook.Secret", stored in the default collection. Nothing is ever
// written to a plain file.
class LibsecretBackend : public SecretBackend {
public:
    SecretLookup lookup(const std::string& service, const std::string& account,
                        bool allowInteraction) override;
    std::int32_t store(const std::string& service, const std::string& account,
                       const std::string& bytes) override;
    std::int32_t remove(const std::string& service, const std::string& account) override;
    std::int32_t removeEveryAccount(const std::string& service) override;
    // Pings the secret service with a short time-out: only a ping left unanswered says no (a
    // service that is not running answers through the bus at once, and a call may start it).
    bool answers() override;
};

} // namespace quillbrook
