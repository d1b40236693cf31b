#pragma once

#include "core/transport/HttpSession.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace quillbrook {

// The HTTP session of every provider client, on libcurl: https only, TLS verification on,
// no redirects followed, no cookies kept, no cache; a request gives up after 20 seconds
// without data or 30 seconds in all, and stops soon after its cancellation token is cancelled.
class CurlSession : public HttpSession {
public:
    struct Options {
        // Lets plain http through to 127.0.0.1, ::1 and localhost. Loopback tests only.
        bool allowLoopbackHttp = false;
        // Shorter limits for tests; the defaults are the product's.
        std::chrono::seconds idleTimeout{20};
        std::chrono::milliseconds totalTimeout{30000};
        // When above 0, a body longer than this is cut off during the transfer and the request
        // fails with `responseTooLarge`; nothing beyond the limit is kept.
        std::size_t maxBodyBytes = 0;
    };

    CurlSession();
    explicit CurlSession(Options options);
    ~CurlSession() override;
    CurlSession(const CurlSession&) = delete;
    CurlSession& operator=(const CurlSession&) = delete;

    HttpResponse send(const HttpRequest& request, const CancellationToken& cancellation) override;

private:
    struct Shared;
    Options m_options;
    std::unique_ptr<Shared> m_shared;
};

} // namespace quillbrook
