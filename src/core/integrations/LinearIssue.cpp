#include "core/integrations/LinearIssue.h"

#include "core/base/Url.h"
#include "core/json/StrictJson.h"

#include <nlohmann/json.hpp>

namespace quillbrook {

std::optional<std::string> LinearIssue::safeURL() const {
    // Scheme and host are compared as written: parseUrl lower-cases them, so read the
    // authority from the text itself.
    constexpr std::string_view kScheme = "https://";
    if (!std::string_view(url).starts_with(kScheme))
        return std::nullopt;
    const std::optional<UrlParts> parts = parseUrl(url);
    // No user, no password and no port: a link may only lead to the web host itself.
    if (!parts || !parts->user.empty() || !parts->password.empty() || !parts->port.empty())
        return std::nullopt;
    const std::string_view rest = std::string_view(url).substr(kScheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt;
    const std::string_view host = authority.substr(0, authority.find(':'));
    if (host != kWebHost)
        return std::nullopt;
    return url;
}

LinearIssue LinearIssue::decode(const nlohmann::json& value) {
    json::requireObject(value, "issue");
    LinearIssue issue;
    issue.id = json::requireString(value, "id");
    issue.identifier = json::requireString(value, "identifier");
    issue.title = json::requireString(value, "title");
    issue.url = json::requireUrl(value, "url");
    issue.priority = json::requireInt(value, "priority");
    const nlohmann::json& state = json::requireObjectKey(value, "state");
    issue.state.name = json::requireString(state, "name");
    issue.state.type = json::requireString(state, "type");
    return issue;
}

} // namespace quillbrook
