/*
 * Checks the key's form, then reads the e-mail list and the domain list in turn and combines them
 * into one timestamped snapshot. An error in the e-mail read reaches the caller, whereas the
 * domain read is optional.
 */
#include "core/integrations/ResendClient.h"

#include "core/base/Url.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"

namespace quillbrook {

ResendClient::ResendClient(std::shared_ptr<HttpSession> session, Clock clock)
    : TransportClient(std::move(session), std::move(clock)) {}

void ResendClient::validateKey(std::string_view key) {
    if (!hasKeyForm(key, {kKeyPrefix}, kMinKeyLength))
        throw IntegrationError(IntegrationError::Kind::invalidKey);
}

ResendSnapshot ResendClient::fetch(std::string_view key, const CancellationToken& cancellation) const {
    // Runs first, so a malformed key throws before any request is built.
    validateKey(key);
    const std::string root = "https://" + std::string(kApiHost) + "/";

    const HttpRequest emailRequest =
        bearerGetRequest(root + "emails?" + queryString({{"limit", std::string(kEmailLimit)}}), key);
    const std::vector<ResendEmail> emails = readIntegrationAnswer(
        transport(), emailRequest, &ensureOKWithNotFound, &ResendEmail::decodePage, cancellation);
    // Sits outside the try block, so a cancellation seen here leaves fetch before the domains are
    // requested.
    cancellation.throwIfCancelled();

    std::vector<ResendDomain> domains;
    try {
        domains = readIntegrationAnswer(transport(), bearerGetRequest(root + "domains", key),
                                        &ensureOKWithNotFound, &ResendDomain::decodePage, cancellation);
    } catch (const std::exception&) {
        // The e-mail figures stand on their own; domains that cannot be read show as none.
        domains.clear();
    }
    // The clock is read after both requests, so the timestamp marks the end of the reading.
    return ResendSnapshot(emails, std::move(domains), now());
}

} // namespace quillbrook
