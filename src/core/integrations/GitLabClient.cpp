#include "core/integrations/GitLabClient.h"

#include "core/base/Url.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/json/StrictJson.h"
#include "core/text/Whitespace.h"

#include <nlohmann/json.hpp>

namespace quillbrook {
namespace gitlab_detail {

constexpr std::size_t kMaximumProjectLength = 255;
constexpr std::string_view kProjectCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./";

std::string mergeRequestsPath(const std::string& encodedProject) {
    return "projects/" + encodedProject + "/merge_requests?state=opened&scope=all&per_page=20";
}

std::string pipelinesPath(const std::string& encodedProject) {
    return "projects/" + encodedProject + "/pipelines?per_page=10";
}

// The checked project never holds a character that needs escaping, only its slashes.
std::string encodeProject(std::string_view project) {
    std::string out;
    out.reserve(project.size());
    for (const char c : project) {
        if (c == '/')
            out += "%2F";
        else
            out.push_back(c);
    }
    return out;
}

} // namespace gitlab_detail

GitLabClient::GitLabClient(std::shared_ptr<HttpSession> session, Clock clock, std::string apiBase)
    : TransportClient(std::move(session), std::move(clock)), m_apiBase(std::move(apiBase)) {}

std::string GitLabClient::validateProject(std::string_view project) {
    const std::string trimmed = trimWhitespace(project);
    const bool valid = !trimmed.empty() && trimmed.size() <= gitlab_detail::kMaximumProjectLength &&
                       trimmed.front() != '/' && trimmed.back() != '/' &&
                       trimmed.find("..") == std::string::npos &&
                       trimmed.find_first_not_of(gitlab_detail::kProjectCharacters) == std::string::npos;
    if (!valid)
        throw IntegrationError(IntegrationError::Kind::invalidProject);
    return trimmed;
}

GitLabSnapshot GitLabClient::fetch(std::string_view project, std::string_view token,
                                   const CancellationToken& cancellation) const {
    if (token.empty() || containsWhitespaceOrControl(token))
        throw IntegrationError(IntegrationError::Kind::invalidKey);
    const std::string encoded = gitlab_detail::encodeProject(validateProject(project));

    GitLabSnapshot snapshot;
    snapshot.mergeRequests =
        get<GitLabMergeRequest>(gitlab_detail::mergeRequestsPath(encoded), token, cancellation);
    cancellation.throwIfCancelled();
    snapshot.pipelines = get<GitLabPipeline>(gitlab_detail::pipelinesPath(encoded), token, cancellation);
    snapshot.fetchedAt = now();
    return snapshot;
}

template <typename Record>
std::vector<Record> GitLabClient::get(const std::string& path, std::string_view token,
                                      const CancellationToken& cancellation) const {
    const HttpRequest request = bearerGetRequest(m_apiBase + path, token);
    if (!parseUrl(request.url))
        throw IntegrationError(IntegrationError::Kind::invalidProject);
    return readIntegrationAnswer(
        transport(), request, ensureOK,
        [](std::string_view body) { return json::decodeArray(json::parse(body), "list", &Record::fromJson); },
        cancellation);
}

std::optional<Date> GitLabClient::retryDate(std::string_view token) const {
    return bearerRetryDate(std::string(token));
}

std::optional<std::string> GitLabClient::gitLabLink(std::string_view link) {
    // The scheme counts as written: "HTTPS://" is refused although parseUrl lower-cases it.
    if (link.substr(0, 6) != "https:")
        return std::nullopt;
    const std::optional<UrlParts> parts = parseUrl(link);
    if (!parts || parts->scheme != "https" || !parts->user.empty() || !parts->password.empty() ||
        !parts->port.empty() || !hostIsOrUnder(parts->host, kHost))
        return std::nullopt;
    return std::string(link);
}

} // namespace quillbrook
