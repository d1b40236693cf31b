#include "core/integrations/IntegrationRead.h"

#include <utility>

namespace quillbrook {

HttpRequest bearerGetRequest(std::string url, std::string_view key) {
    HttpRequest request;
    request.method = "GET";
    request.url = std::move(url);
    request.headers.set("Authorization", "Bearer " + std::string(key));
    request.headers.set("User-Agent", std::string(kIntegrationUserAgent));
    return request;
}

} // namespace quillbrook
