#include "core/integrations/IntegrationRead.h"

#include "core/base/Url.h"
#include "core/base/Version.h"

#include <utility>

namespace quillbrook {

HttpRequest bearerGetRequest(std::string url, std::string_view key) {
    HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers.set("Authorization", "Bearer " + std::string(key));
    request.headers.set("User-Agent", std::string(kUserAgent));
    return request;
}

std::string integrationLogName(const HttpRequest& request) {
    const std::optional<UrlParts> parts = parseUrl(request.url);
    return parts ? parts->host : std::string("integration");
}

} // namespace quillbrook
