/*
 * Builds authorised GET requests to Vercel's REST host, sends them through the shared transport
 * and decodes the answers into deployments, teams and projects. The operations that send requests
 * check the key first, then build a request and pass it to read(), which maps the status before
 * the body is decoded; list() adds an address check on the way. Identifiers from a configuration
 * are checked again before they enter an address. The project picker tolerates failures of team
 * reads, but not of the personal list or a cancellation.
 */
#include "core/vercel/VercelClient.h"

#include "core/base/Url.h"
#include "core/base/Version.h"
#include "core/integrations/KeyForm.h"
#include "core/json/StrictJson.h"
#include "core/transport/AnswerRead.h"
#include "core/transport/HttpHeaders.h"
#include "core/vercel/VercelError.h"
#include "core/vercel/VercelHosts.h"

#include <nlohmann/json.hpp>

#include <set>

namespace quillbrook {
namespace vercel_client {

// The provider's paths, in one place. List paths are relative to the REST root and carry
// their own query.
constexpr std::string_view kDeploymentsPath = "/v7/deployments";
constexpr std::string_view kProjectPathPrefix = "/v9/projects/";
constexpr std::string_view kTeamsListPath = "v2/teams?limit=20";
constexpr std::string_view kProjectsListPath = "v9/projects?limit=100";
// Ends in an open parameter: the caller appends the team identifier, percent-encoded.
constexpr std::string_view kTeamProjectsListPrefix = "v9/projects?limit=100&teamId=";

constexpr std::string_view kDeploymentLimit = "40";
// The limits the paths above ask for: a server that sends more is read no further.
constexpr std::size_t kDeploymentsRead = 40;
constexpr std::size_t kTeamsListed = 20;
constexpr std::size_t kProjectsListed = 100;
// Each team costs one more request, so of up to 20 listed teams only the first 10 are read. With
// the team list and the personal list, availableProjects() makes at most 12 reads.
constexpr std::size_t kMaxTeamsRead = 10;
constexpr std::string_view kProviderName = "Vercel";

// Refuses, before any request, a key that is empty, holds white space or a line break, or
// could not stand in a header as it is.
void checkToken(const std::string& token) {
    if (token.empty() || containsWhitespaceOrControl(token) || !isSafeHeaderValue(token))
        throw VercelError(VercelError::Kind::missingToken);
}

// Only 200 passes.
void throwForStatus(const HttpResponse& response) {
    // Other successes and redirects are failures too: a 204 or a 302 falls to the default and
    // keeps its number in the error.
    switch (response.status) {
    case 200:
        return;
    case 401:
        throw VercelError(VercelError::Kind::unauthorized);
    case 403:
        throw VercelError(VercelError::Kind::forbidden);
    case 404:
        throw VercelError(VercelError::Kind::notFound);
    case 429:
        throw VercelError(VercelError::Kind::rateLimited);
    default:
        throw VercelError::status(response.status);
    }
}

std::vector<Deployment> decodeDeploymentList(const nlohmann::json& root) {
    return json::decodeArray(json::requireArrayKey(json::requireObject(root, "body"), "deployments"),
                             "deployments", &Deployment::fromJson, kDeploymentsRead);
}

std::vector<VercelTeam> decodeTeamList(const nlohmann::json& root) {
    return json::decodeArray(json::requireArrayKey(json::requireObject(root, "body"), "teams"), "teams",
                             &VercelTeam::fromJson, kTeamsListed);
}

std::vector<VercelProjectInfo> decodeProjectList(const nlohmann::json& root) {
    return json::decodeArray(json::requireArrayKey(json::requireObject(root, "body"), "projects"), "projects",
                             &VercelProjectInfo::fromJson, kProjectsListed);
}

// A team's page may be JSON null, which reads as no page.
std::optional<std::vector<VercelProjectInfo>> decodeOptionalProjectList(const nlohmann::json& root) {
    if (root.is_null())
        return std::nullopt;
    return decodeProjectList(root);
}

} // namespace vercel_client

VercelClient::VercelClient(std::shared_ptr<HttpSession> session, Clock clock)
    : TransportClient(std::move(session), std::move(clock)) {}

// Expects a key that has passed checkToken(), since the key goes into the header unchanged. The
// host is a constant, so no argument can choose where the key is sent.
HttpRequest VercelClient::request(std::string_view pathAndQuery, const std::string& token) const {
    HttpRequest request;
    request.method = "GET";
    // The path must begin with "/", otherwise it would run into the host name: "v9/projects" would
    // give the host "api.vercel.comv9".
    request.url = "https://" + std::string(kVercelApiHost) + std::string(pathAndQuery);
    request.headers.set("Authorization", "Bearer " + token);
    request.headers.set("Accept", "application/json");
    request.headers.set("User-Agent", std::string(kUserAgent));
    return request;
}

// The result type is whatever the decoder returns. Because it is deduced, read() and list() must
// be defined above the methods that call them.
template <typename Decode>
auto VercelClient::read(const HttpRequest& request, const CancellationToken& cancellation,
                        Decode decodeBody) const {
    // Parsing happens inside the decoder, so broken JSON and JSON of the wrong shape fail at the
    // same point. The lambda holds decodeBody by reference and must not outlive this call.
    return readAnswer(
        transport(), request, vercel_client::kProviderName, vercel_client::throwForStatus,
        [&decodeBody](std::string_view body) { return decodeBody(json::parse(body)); }, cancellation);
}

template <typename Decode>
auto VercelClient::list(std::string_view pathAndQuery, const std::string& token,
                        const CancellationToken& cancellation, Decode decodeBody) const {
    // List paths are written without a leading slash, so it is added here.
    const HttpRequest listRequest = request("/" + std::string(pathAndQuery), token);
    // An address that does not parse is reported as a bad configuration before anything is sent.
    if (!parseUrl(listRequest.url))
        throw VercelError(VercelError::Kind::invalidConfiguration);
    return read(listRequest, cancellation, decodeBody);
}

VercelSnapshot VercelClient::fetch(const VercelConfiguration& configuration, const std::string& token,
                                   const CancellationToken& cancellation) const {
    vercel_client::checkToken(token);
    // Stored configurations are checked again: their identifiers go into the address.
    const VercelConfiguration checked = configuration.checked();
    QueryItems query = {{"projectId", checked.projectID},
                        {"limit", std::string(vercel_client::kDeploymentLimit)}};
    // Without this parameter the request names no team, which is the form for a personal project.
    if (checked.teamID)
        query.emplace_back("teamId", *checked.teamID);
    const HttpRequest fetchRequest =
        request(std::string(vercel_client::kDeploymentsPath) + "?" + queryString(query), token);
    VercelSnapshot snapshot;
    snapshot.deployments = read(fetchRequest, cancellation, vercel_client::decodeDeploymentList);
    // Stamped after the answer has been decoded, so the time is that of arrival, and a failed read
    // yields no snapshot.
    snapshot.fetchedAt = now();
    return snapshot;
}

std::vector<VercelProjectChoice>
VercelClient::availableProjects(const std::string& token, const CancellationToken& cancellation) const {
    vercel_client::checkToken(token);

    // The picker still works for keys that cannot list teams.
    std::vector<VercelTeam> teams;
    try {
        teams = list(vercel_client::kTeamsListPath, token, cancellation, vercel_client::decodeTeamList);
    } catch (const CancelledError&) {
        // Must stand before the general handler, or a cancelled call would carry on as if the key
        // had no teams.
        throw;
    } catch (const std::exception&) {
        teams.clear();
    }

    // Outside any try block, so its errors reach the caller. With a rejected key the 401 of the
    // team list is swallowed above and the one from this read is reported.
    const std::vector<VercelProjectInfo> personal =
        list(vercel_client::kProjectsListPath, token, cancellation, vercel_client::decodeProjectList);
    std::vector<VercelProjectChoice> choices;
    // Identifiers already offered. With personal project a, team one holding a and b, and team two
    // holding b and c, the choices are a (personal), b (team one) and c (team two).
    std::set<std::string> listedIDs;
    for (const VercelProjectInfo& project : personal) {
        listedIDs.insert(project.id);
        choices.push_back(VercelProjectChoice{project, std::nullopt});
    }

    const std::size_t teamCount = std::min(teams.size(), vercel_client::kMaxTeamsRead);
    for (std::size_t i = 0; i < teamCount; ++i) {
        // Stops between teams without starting another request.
        cancellation.throwIfCancelled();
        const VercelTeam& team = teams[i];
        std::optional<std::vector<VercelProjectInfo>> page;
        try {
            // The team identifier comes from an answer and has not passed the configuration's
            // checks; unencoded, a "&" in it would start another parameter.
            page = list(std::string(vercel_client::kTeamProjectsListPrefix) + percentEncode(team.id), token,
                        cancellation, vercel_client::decodeOptionalProjectList);
        } catch (const CancelledError&) {
            throw;
        } catch (const std::exception&) {
            // Drops only this team; the choices gathered so far stay and the next team is read.
            continue;
        }
        if (!page)
            continue;
        // Projects already listed (personally or under an earlier team) keep their first entry.
        std::vector<std::string> pageIDs;
        for (const VercelProjectInfo& project : *page) {
            if (listedIDs.count(project.id) != 0)
                continue;
            pageIDs.push_back(project.id);
            choices.push_back(VercelProjectChoice{project, team});
        }
        // Added after the whole page, so a page is compared with the lists before it and not with
        // itself.
        listedIDs.insert(pageIDs.begin(), pageIDs.end());
    }
    return choices;
}

VercelProjectInfo VercelClient::projectInfo(const VercelConfiguration& configuration,
                                            const std::string& token,
                                            const CancellationToken& cancellation) const {
    vercel_client::checkToken(token);
    const VercelConfiguration checked = configuration.checked();
    std::string path = std::string(vercel_client::kProjectPathPrefix) + percentEncode(checked.projectID);
    if (checked.teamID)
        path += "?" + queryString({{"teamId", *checked.teamID}});
    const HttpRequest infoRequest = request(path, token);
    try {
        return read(infoRequest, cancellation,
                    [](const nlohmann::json& root) { return VercelProjectInfo::fromJson(root); });
    } catch (const UndecodableAnswer&) {
        // List reads let this error through. Here it becomes a VercelError, of a kind for which
        // requiresUserAction() is false.
        throw VercelError(VercelError::Kind::invalidResponse);
    }
}

// The key does not go through checkToken(), so an absent one is allowed here.
std::optional<Date> VercelClient::retryDate(const std::optional<std::string>& token) const {
    return bearerRetryDate(token);
}

} // namespace quillbrook
