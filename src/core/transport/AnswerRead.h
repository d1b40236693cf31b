#pragma once

#include "core/base/Cancellation.h"
#include "core/json/StrictJson.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/HttpRequest.h"
#include "core/transport/HttpResponse.h"
#include "core/transport/UndecodableAnswer.h"

#include <string_view>
#include <utility>

namespace quillbrook {

// How every client built on the conditional transport reads an answer.

// Decodes a 200 body with `decode`, which throws DecodingError for a body it does not accept.
// Such a body is dropped from the transport's stored answers, so it is neither replayed nor
// revalidated; the decoder's detail is logged and the read fails with UndecodableAnswer
// naming the provider.
template <typename Decode>
auto decodeAnswer(ConditionalTransport& transport, const HttpRequest& request, std::string_view body,
                  std::string_view provider, Decode&& decode) -> decltype(decode(body)) {
    try {
        return std::forward<Decode>(decode)(body);
    } catch (const DecodingError& error) {
        transport.invalidate(request);
        throw undecodableAnswer(provider, request, error);
    }
}

// Sends one GET through the transport, hands the answer to the client's status rule (which
// throws for every status it does not accept) and decodes the body as decodeAnswer does.
// The transport's own errors (ProviderCooldown, TransportError, CancelledError) pass unchanged.
template <typename StatusRule, typename Decode>
auto readAnswer(ConditionalTransport& transport, const HttpRequest& request, std::string_view provider,
                StatusRule&& statusRule, Decode&& decode, const CancellationToken& cancellation)
    -> decltype(decode(std::string_view())) {
    const HttpResponse response = transport.data(request, cancellation);
    std::forward<StatusRule>(statusRule)(response);
    return decodeAnswer(transport, request, response.body, provider, std::forward<Decode>(decode));
}

} // namespace quillbrook
