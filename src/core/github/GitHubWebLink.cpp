#include "core/github/GitHubWebLink.h"

#include "core/base/Url.h"

namespace quillbrook {

std::optional<std::string> safeGitHubWebLink(std::string_view url) {
    const std::optional<UrlParts> parts = parseUrl(url);
    if (!parts || parts->scheme != "https" || parts->host != kGitHubWebHost || !parts->user.empty() ||
        !parts->password.empty() || !parts->port.empty())
        return std::nullopt;
    // The parser lower-cases scheme and host; the link itself must spell both exactly.
    const std::string prefix = "https://" + std::string(kGitHubWebHost);
    if (url.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view rest = url.substr(prefix.size());
    if (!rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#')
        return std::nullopt;
    return std::string(url);
}

} // namespace quillbrook
