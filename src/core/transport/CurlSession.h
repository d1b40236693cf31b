#pragma once

#include "core/transport/HttpSession.h"

#include <chrono>
#include <cstddef>
#include <memory>

namespace quillbrook {

// The HTTP session of every provider client, on libcurl: https only, TLS verification on,
// no redirects followed, no cookies kept, no cache, no headers of its own (clients that must
// name the application set "User-Agent" themselves); a request gives up after 20 seconds
// without data or 30 seconds in all, or when its body passes 32 MiB, and stops soon after its
// cancellation token is cancelled.
class CurlSession : public HttpSession {
public:
    static constexpr std::size_t kDefaultMaxBodyBytes = 32 * 1024 * 1024;

    struct Options {
        // Lets plain http through to 127.0.0.1, ::1 and localhost. Loopback tests only.
        bool allowLoopbackHttp = false;
        // Shorter limits for tests; the defaults are the product's.
        std::chrono::seconds idleTimeout{20};
        std::chrono::milliseconds totalTimeout{30000};
        // The largest answer body read; a larger one ends the request with responseTooLarge.
        // Far above any page a client reads (the largest are a few megabytes).
        std::size_t maxBodyBytes = kDefaultMaxBodyBytes;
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
