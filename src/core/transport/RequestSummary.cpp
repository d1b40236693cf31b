/*
 * Rebuilds an address from chosen URL parts instead of cutting the original text, so a part not
 * named here stays out.
 */
#include "core/transport/RequestSummary.h"

#include "core/base/Url.h"
#include "core/transport/HttpHeaders.h"

namespace quillbrook {

std::string requestSummary(const HttpRequest& request) {
    // A method that is not a token could carry a line break into the log.
    const std::string method = isValidHeaderName(request.method) ? request.method : std::string("request");
    const std::optional<UrlParts> parts = parseUrl(request.url);
    if (!parts || parts->host.empty())
        return method + " (no valid address)";
    std::string summary = method + " " + parts->scheme + "://" + parts->host;
    if (!parts->port.empty())
        summary += ":" + parts->port;
    summary += parts->path.empty() ? std::string("/") : parts->path;
    return summary;
}

} // namespace quillbrook
