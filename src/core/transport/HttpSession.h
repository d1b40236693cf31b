#pragma once

#include "core/base/Cancellation.h"
#include "core/transport/HttpRequest.h"
#include "core/transport/HttpResponse.h"

namespace quillbrook {

// Sends one request and waits for its whole answer. Implementations are safe to call from
// several threads at once, never follow redirects (a 3xx answer is returned as it came),
// never answer from a cache of their own and keep no cookies.
//
// Throws TransportError when no HTTP answer arrives (time-out, refused connection, TLS
// failure, bad URL, unsafe header) and CancelledError when the token is cancelled while
// the request is under way.
class HttpSession {
public:
    virtual ~HttpSession() = default;
    virtual HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) = 0;
};

} // namespace quillbrook
