#pragma once

#include "core/transport/HttpSession.h"
#include "core/transport/TransportError.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace quillbrook::test {

// Answers requests by address: the first route whose text the address holds, the latest route
// first. Requests without a route answer 404. Every address asked is recorded.
class RoutedSession : public HttpSession {
public:
    void route(std::string part, int status, std::string body) {
        std::lock_guard lock(m_mutex);
        m_routes.insert(m_routes.begin(), Route{std::move(part), status, std::move(body)});
    }
    // The addresses that hold `part` cannot be reached: their host is not found.
    void offline(std::string part) { route(std::move(part), kOffline, {}); }
    HttpResponse send(const HttpRequest& request, const CancellationToken&) override {
        std::lock_guard lock(m_mutex);
        m_urls.push_back(request.url);
        for (const Route& route : m_routes)
            if (request.url.find(route.part) != std::string::npos) {
                if (route.status == kOffline)
                    throw TransportError(TransportError::Kind::cannotFindHost);
                return {route.status, {}, route.body};
            }
        return {404, {}, "{}"};
    }
    std::vector<std::string> urls() const {
        std::lock_guard lock(m_mutex);
        return m_urls;
    }
    std::size_t count(const std::string& part) const {
        std::size_t n = 0;
        for (const std::string& url : urls())
            n += url.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    static constexpr int kOffline = -1;
    struct Route {
        std::string part;
        int status;
        std::string body;
    };
    mutable std::mutex m_mutex;
    std::vector<Route> m_routes;
    std::vector<std::string> m_urls;
};

} // namespace quillbrook::test
