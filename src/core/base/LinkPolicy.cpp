/*
 * Compares the host exactly as written first, then has parseUrl confirm that the same host
 * results; a passing link is returned unchanged.
 */
#include "core/base/LinkPolicy.h"

#include "core/base/Url.h"

namespace quillbrook {

std::optional<std::string> LinkPolicy::check(std::string_view link) const {
    constexpr std::string_view kScheme = "https://";
    if (domain.empty() || !link.starts_with(kScheme))
        return std::nullopt;
    const std::string_view rest = link.substr(kScheme.size());
    const std::string_view writtenHost = rest.substr(0, rest.find_first_of("/?#"));
    // The dot test refuses "notsentry.io" for "sentry.io".
    const bool onDomain =
        writtenHost == domain ||
        (subdomains && writtenHost.size() > domain.size() + 1 && writtenHost.ends_with(domain) &&
         writtenHost[writtenHost.size() - domain.size() - 1] == '.');
    if (!onDomain)
        return std::nullopt;
    const std::optional<UrlParts> parts = parseUrl(link);
    if (!parts || parts->scheme != "https" || !parts->user.empty() || !parts->password.empty() ||
        !parts->port.empty() || parts->host != writtenHost)
        return std::nullopt;
    return std::string(link);
}

} // namespace quillbrook
