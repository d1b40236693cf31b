#pragma once

#include "core/base/Cancellation.h"
#include "core/integrations/IntegrationError.h"
#include "core/transport/AnswerRead.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpRequest.h"

#include <string>
#include <string_view>

namespace quillbrook {

// A GET of an integration client: "Authorization" = "Bearer " + key, and the application's
// user agent.
HttpRequest bearerGetRequest(std::string url, std::string_view key);

// The name an integration's log lines give it: the host of the request.
std::string integrationLogName(const HttpRequest& request);

// readAnswer with an integration's status rule (ensureOK or ensureOKWithNotFound). A body that
// does not decode fails the read with IntegrationError `response`, whose sentence the user sees.
template <typename Decode>
auto readIntegrationAnswer(ConditionalTransport& transport, const HttpRequest& request,
                           void (*statusRule)(int), Decode&& decode, const CancellationToken& cancellation)
    -> decltype(decode(std::string_view())) {
    try {
        return readAnswer(
            transport, request, integrationLogName(request),
            [statusRule](const HttpResponse& response) { statusRule(response.status); },
            std::forward<Decode>(decode), cancellation);
    } catch (const UndecodableAnswer&) {
        throw IntegrationError(IntegrationError::Kind::response);
    }
}

} // namespace quillbrook
