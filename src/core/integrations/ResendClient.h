#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/integrations/ResendSnapshot.h"
#include "core/transport/TransportClient.h"

#include <memory>
#include <string_view>

namespace quillbrook {

// Reads the latest e-mails of a Resend account and, when the key allows it, its sending
// domains, through the client's own conditional transport.
class ResendClient : public TransportClient {
public:
    static constexpr std::string_view kApiHost = "api.resend.com";
    // Resend API keys begin with this prefix.
    static constexpr std::string_view kKeyPrefix = "re_";
    static constexpr std::size_t kMinKeyLength = 9;
    static constexpr std::string_view kEmailLimit = "100";

    explicit ResendClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});

    // Throws IntegrationError `invalidKey` unless the key has the Resend API-key form.
    static void validateKey(std::string_view key);

    // The e-mail read must succeed; a domain read that fails in any way (a key restricted to
    // sending, for one) leaves the domain list empty.
    ResendSnapshot fetch(std::string_view key, const CancellationToken& cancellation = {}) const;
};

} // namespace quillbrook
