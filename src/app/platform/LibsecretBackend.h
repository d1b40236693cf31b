#pragma once

#include "app/platform/SecretBackend.h"

#include <atomic>

// libsecret's proxy type, named here so the header does not pull in GLib.
using SecretService = struct _SecretService;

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

private:
    // The secret service with an open session, or nothing when it cannot be reached. Before the
    // first connection the service is pinged, so a keyring that does not answer costs the ping's
    // short time-out, not the long one of each call that opening the service makes.
    SecretService* connect();

    std::atomic<bool> m_connected{false};
};

} // namespace quillbrook
