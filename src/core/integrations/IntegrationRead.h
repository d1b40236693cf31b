#pragma once

#include "core/base/Cancellation.h"
#include "core/integrations/IntegrationError.h"
#include "core/json/StrictJson.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpRequest.h"

#include <string>
#include <string_view>

namespace quillbrook {

// The user agent that every integration request carries.
inline constexpr std::string_view kIntegrationUserAgent = "Quillbrook/1.0";

// A GET of an integration client: "Authorization" = "Bearer " + key, and the user agent.
HttpRequest bearerGetRequest(std::string url, std::string_view key);

// Sends one GET through the client's transport, applies the client's status rule
// (ensureOK or ensureOKWithNotFound) and decodes the body with `decode`, which throws
// DecodingError for a body it does not accept. Such a body is dropped from the transport's
// stored answers, so that it is neither replayed nor revalidated, and the read fails with
// IntegrationError `response`. The transport's own errors pass through unchanged.
template <typename Decode>
auto readIntegrationAnswer(ConditionalTransport& transport, const HttpRequest& request,
                           void (*statusRule)(int), Decode&& decode, const CancellationToken& cancellation)
    -> decltype(decode(std::string_view())) {
    const HttpResponse response = transport.data(request, cancellation);
    statusRule(response.status);
    try {
        return decode(std::string_view(response.body));
    } catch (const DecodingError&) {
        transport.invalidate(request);
        throw IntegrationError(IntegrationError::Kind::response);
    }
}

} // namespace quillbrook
