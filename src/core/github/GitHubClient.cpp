/*
 * Turns questions about GitHub repositories into HTTP requests and the answers into typed values.
 * Reads go through get(), which builds the request, leaves sending and status mapping to
 * readAnswer and decodes the parsed body; creation sends its POST directly and maps the status by
 * a table of its own. fetch() runs its reads in sequence, and apart from a cancellation only the
 * first can fail the whole snapshot. The two paged reads stop at a short page and at kMaxPages at
 * the latest.
 */
#include "core/github/GitHubClient.h"

#include "core/base/Calendar.h"
#include "core/base/Url.h"
#include "core/base/Version.h"
#include "core/github/CommitSummary.h"
#include "core/github/GitHubError.h"
#include "core/json/StrictJson.h"
#include "core/text/Whitespace.h"
#include "core/transport/AnswerRead.h"
#include "core/transport/HttpHeaders.h"
#include "core/transport/HttpRequest.h"

#include <nlohmann/json.hpp>

#include <set>

namespace quillbrook {
namespace github_client_detail {

// Request paths, relative to the API root. Repository paths start with "repos/{owner}/{name}".
constexpr std::string_view kRepositoriesPrefix = "repos/";
constexpr std::string_view kOpenPullRequestsPath = "/pulls?state=open&sort=updated&per_page=20";
constexpr std::string_view kClosedPullRequestsPath =
    "/pulls?state=closed&sort=updated&direction=desc&per_page=10";
constexpr std::string_view kCommitsSincePath = "/commits?since=";
constexpr std::string_view kCommitsPageQuery = "&per_page=100&page=";
constexpr std::string_view kActionsRunsPath = "/actions/runs?per_page=10";
constexpr std::string_view kUserRepositoriesPagePath = "user/repos?per_page=100&sort=pushed&page=";
constexpr std::string_view kCreateRepositoryPath = "user/repos";

// Sent with every request built here, to pin the REST version whose answers the decoders expect.
constexpr std::string_view kApiVersion = "2022-11-28";
constexpr std::string_view kProviderName = "GitHub";

// How much history the commit series covers and how deep the paging goes.
constexpr double kCommitWindowSeconds = 30 * 24 * 3600;
constexpr int kCommitSeriesDays = 30;
// Must agree with per_page=100 in the paged paths. A page with fewer rows than this is taken as
// the last one, so a larger value would end the paging after page 1.
constexpr std::size_t kPageSize = 100;
// Bounds the commit pages and the repository pages alike: at most 3 * 100 = 300 rows of either are
// read.
constexpr int kMaxPages = 3;
// The page sizes the paths above ask for: a server that sends more is read no further.
constexpr std::size_t kOpenPullRequests = 20;
constexpr std::size_t kClosedPullRequests = 10;
constexpr std::size_t kRuns = 10;

// "repos/{owner}/{name}" with each piece escaped; the pieces a Repository holds never need it,
// but the path must stay one repository whatever it is given.
std::string gitHubRepositoryPath(const Repository& repository) {
    return std::string(kRepositoriesPrefix) + percentEncode(repository.owner()) + "/" +
           percentEncode(repository.name());
}

// An empty token counts as no token, so the request goes out without an Authorization header
// instead of with an empty bearer value.
bool isTokenPresent(const std::optional<std::string>& token) {
    return token && !token->empty();
}

// A 403 or a creation refusal that is really the rate limit speaking.
bool isGitHubRateLimitAnswer(const HttpResponse& response) {
    // Either sign is enough: a remaining count of exactly "0", or a Retry-After header whatever
    // its value.
    return response.headers.value("X-RateLimit-Remaining") == "0" || response.headers.contains("Retry-After");
}

// Maps a read's status; only 200 passes.
void throwForGitHubReadStatus(const HttpResponse& response) {
    using Kind = GitHubError::Kind;
    switch (response.status) {
    case 200:
        return;
    case 401:
        throw GitHubError(Kind::unauthorized);
    case 403:
        throw GitHubError(isGitHubRateLimitAnswer(response) ? Kind::rateLimited : Kind::forbidden);
    case 404:
        throw GitHubError(Kind::notFound);
    case 429:
        throw GitHubError(Kind::rateLimited);
    default:
        throw GitHubError::status(response.status);
    }
}

// Only 201 passes. A 404 becomes cannotCreate rather than notFound, because the creation path is
// fixed and names no repository that could be missing.
void throwForGitHubCreateStatus(const HttpResponse& response) {
    using Kind = GitHubError::Kind;
    switch (response.status) {
    case 201:
        return;
    case 401:
        throw GitHubError(Kind::unauthorized);
    case 403:
        throw GitHubError(isGitHubRateLimitAnswer(response) ? Kind::rateLimited : Kind::cannotCreate);
    case 404:
        throw GitHubError(Kind::cannotCreate);
    case 422:
        throw GitHubError(Kind::nameTaken);
    case 429:
        throw GitHubError(Kind::rateLimited);
    default:
        throw GitHubError::status(response.status);
    }
}

} // namespace github_client_detail

GitHubClient::RunsResponse GitHubClient::RunsResponse::fromJson(const nlohmann::json& value) {
    const nlohmann::json& object = json::requireObject(value, "workflow runs answer");
    return RunsResponse{
        WorkflowRun::listFromJson(json::requireKey(object, "workflow_runs"), github_client_detail::kRuns)};
}

GitHubClient::GitHubClient(std::shared_ptr<HttpSession> session, Clock clock)
    : GitHubClient(std::move(session), Options{std::string(kApiRoot), std::move(clock), std::nullopt}) {}

// The base class is initialised before m_options, so options is still whole when its clock is
// passed on; it is moved from only afterwards.
GitHubClient::GitHubClient(std::shared_ptr<HttpSession> session, Options options)
    : TransportClient(std::move(session), options.clock), m_options(std::move(options)) {}

// Callers must go on with the returned text, not with their input: " notes " passes and comes back
// as "notes", while "my notes" throws because a space inside the name is not allowed.
std::string GitHubClient::validateNewRepositoryName(std::string_view name) {
    std::string trimmed = trimWhitespace(name);
    if (!Repository::isValidPiece(trimmed))
        throw GitHubError(GitHubError::Kind::invalidRepositoryName);
    return trimmed;
}

HttpRequest GitHubClient::request(std::string method, std::string_view path,
                                  const std::optional<std::string>& token) const {
    HttpRequest request;
    request.method = std::move(method);
    // The root has to end in a slash, as kApiRoot does, since paths such as "user/repos" begin
    // without one.
    request.url = m_options.apiRoot + std::string(path);
    request.headers = HttpHeaders{
        {"Accept", "application/vnd.github+json"},
        {"X-GitHub-Api-Version", std::string(github_client_detail::kApiVersion)},
        {"User-Agent", std::string(kUserAgent)},
    };
    if (github_client_detail::isTokenPresent(token)) {
        // A line break in a pasted token would otherwise end up inside the request's headers.
        if (!isSafeHeaderValue(*token))
            throw GitHubError(GitHubError::Kind::unauthorized);
        request.headers.set("Authorization", "Bearer " + *token);
    }
    return request;
}

// The return type is deduced, so this definition has to stand above its first use in fetch().
template <class Decode>
auto GitHubClient::get(std::string_view path, const std::optional<std::string>& token,
                       const CancellationToken& cancellation, Decode decode) const {
    return readAnswer(
        transport(), request("GET", path, token), github_client_detail::kProviderName,
        github_client_detail::throwForGitHubReadStatus,
        [&decode](std::string_view body) { return decode(json::parse(body)); }, cancellation);
}

GitHubSnapshot GitHubClient::fetch(const Repository& repository, const std::optional<std::string>& token,
                                   const CancellationToken& cancellation) const {
    const std::string repositoryPath = github_client_detail::gitHubRepositoryPath(repository);

    // Not guarded by a try block: when the open pull requests cannot be read there is no snapshot,
    // and the error reaches the caller.
    std::vector<PullRequest> open =
        get(repositoryPath + std::string(github_client_detail::kOpenPullRequestsPath), token, cancellation,
            [](const nlohmann::json& value) {
                return PullRequest::listFromJson(value, github_client_detail::kOpenPullRequests);
            });
    cancellation.throwIfCancelled();

    std::vector<PullRequest> closed;
    try {
        closed =
            get(repositoryPath + std::string(github_client_detail::kClosedPullRequestsPath), token,
                cancellation, [](const nlohmann::json& value) {
                    // A null body counts as an empty list here and not as a decoding failure.
                    return value.is_null()
                               ? std::vector<PullRequest>()
                               : PullRequest::listFromJson(value, github_client_detail::kClosedPullRequests);
                });
    } catch (...) {
        // The closed list is a nicety: whatever stops it (even a cancellation, tested next) leaves it empty.
    }
    cancellation.throwIfCancelled();

    std::vector<DailyCommits> activity = commitActivity(repository, token, cancellation);
    // commitActivity() ends its paging on any exception, a cancellation included, and returns
    // normally. Without this test a cancelled refresh would go on to the Actions request.
    cancellation.throwIfCancelled();

    std::vector<WorkflowRun> runs;
    std::optional<std::string> actionsError;
    bool actionsRequireUserAction = false;
    try {
        runs = get(repositoryPath + std::string(github_client_detail::kActionsRunsPath), token, cancellation,
                   &RunsResponse::fromJson)
                   .workflowRuns;
    } catch (const CancelledError&) {
        // Passed on unchanged, because the handler below would otherwise store the cancellation as
        // an Actions error.
        throw;
    } catch (const std::exception& error) {
        // A cancellation that arrived in the meantime wins over the failure; otherwise the failure
        // becomes text in the snapshot and the refresh still succeeds.
        cancellation.throwIfCancelled();
        actionsError = error.what();
        // Only a GitHubError can set the flag: unauthorized gives true, rateLimited gives false,
        // and other exception types leave it false.
        if (const auto* gitHubError = dynamic_cast<const GitHubError*>(&error))
            actionsRequireUserAction = gitHubError->requiresUserAction();
    }

    // The values are matched to the fields by position. open and closed have the same type, so
    // swapping them would compile without complaint. runs is assigned only after a complete read,
    // so it is empty whenever actionsError is set.
    return GitHubSnapshot{
        repository,          std::move(open), std::move(runs),         std::move(closed),
        std::move(activity), now(),           std::move(actionsError), actionsRequireUserAction};
}

std::vector<DailyCommits> GitHubClient::commitActivity(const Repository& repository,
                                                       const std::optional<std::string>& token,
                                                       const CancellationToken& cancellation) const {
    // Read once, so that the window and the series refer to the same day even if midnight passes
    // while the pages load.
    const Date present = now();
    const Calendar calendar = m_options.timeZoneId ? Calendar(*m_options.timeZoneId) : Calendar();
    // The window starts at the beginning of its first day, so the address stays the same all day
    // and an unchanged history is revalidated (a 304 costs no rate limit) instead of read in full
    // on every refresh. The series does not change: the commits this adds lie before its first day.
    const std::string since =
        formatIso8601(calendar.startOfDay(present - Seconds(github_client_detail::kCommitWindowSeconds)));
    const std::string pathPrefix = github_client_detail::gitHubRepositoryPath(repository) +
                                   std::string(github_client_detail::kCommitsSincePath) + since +
                                   std::string(github_client_detail::kCommitsPageQuery);

    std::vector<CommitSummary> commits;
    for (int page = 1; page <= github_client_detail::kMaxPages; ++page) {
        std::optional<std::vector<CommitSummary>> pageCommits;
        try {
            pageCommits = get(pathPrefix + std::to_string(page), token, cancellation,
                              [](const nlohmann::json& value) -> std::optional<std::vector<CommitSummary>> {
                                  // A null page yields no list at all, which ends the paging
                                  // without an exception.
                                  if (value.is_null())
                                      return std::nullopt;
                                  return CommitSummary::listFromJson(value, github_client_detail::kPageSize);
                              });
        } catch (...) {
            // A page that cannot be read ends the paging; the commits gathered so far still count.
            break;
        }
        if (!pageCommits)
            break;
        const std::size_t count = pageCommits->size();
        commits.insert(commits.end(), std::make_move_iterator(pageCommits->begin()),
                       std::make_move_iterator(pageCommits->end()));
        // A page of 100 may have a successor, but one of 40 is the last, so stopping here saves a
        // request that would bring nothing.
        if (count < github_client_detail::kPageSize)
            break;
    }

    // With the present at noon on 30 June, the window opens at the start of 31 May, while the 30
    // entries run from 1 June to 30 June.
    return DailyCommits::series(commits, github_client_detail::kCommitSeriesDays, present, calendar);
}

std::vector<RepositoryInfo> GitHubClient::repositories(const std::string& token,
                                                       const CancellationToken& cancellation) const {
    // Without this check request() would leave out the empty token and send the call
    // unauthenticated.
    if (token.empty())
        throw GitHubError(GitHubError::Kind::unauthorized);
    cancellation.throwIfCancelled();

    std::vector<RepositoryInfo> result;
    std::set<std::string> listedEarlier;
    for (int page = 1;; ++page) {
        // Nothing here catches what get() throws, so unlike in commitActivity() one failing page
        // fails the whole call and the rows gathered so far are dropped.
        const std::vector<RepositoryInfo> rows =
            get(std::string(github_client_detail::kUserRepositoriesPagePath) + std::to_string(page), token,
                cancellation, [](const nlohmann::json& value) {
                    return RepositoryInfo::listFromJson(value, github_client_detail::kPageSize);
                });
        // Rows can move between pages while we read; a name an earlier page gave is not listed twice.
        for (const RepositoryInfo& row : rows) {
            if (listedEarlier.count(row.fullName) == 0)
                result.push_back(row);
        }
        // Names are recorded only after the whole page has been compared, so the set holds earlier
        // pages only and rows sharing a name within one page are all kept.
        for (const RepositoryInfo& row : rows)
            listedEarlier.insert(row.fullName);
        // The last permitted page returns even when it is full: a token that can read 450
        // repositories gets no more than 300 rows, with no sign that the list was cut.
        if (rows.size() < github_client_detail::kPageSize || page == github_client_detail::kMaxPages)
            return result;
        cancellation.throwIfCancelled();
    }
}

// Uses the bare repository path without a query; a 404 reaches the caller as notFound.
RepositoryInfo GitHubClient::repositoryInfo(const Repository& repository,
                                            const std::optional<std::string>& token,
                                            const CancellationToken& cancellation) const {
    return get(github_client_detail::gitHubRepositoryPath(repository), token, cancellation,
               &RepositoryInfo::fromJson);
}

RepositoryInfo GitHubClient::createRepository(const std::string& name, bool isPrivate,
                                              const std::string& token,
                                              const CancellationToken& cancellation) const {
    // The trimmed name goes into the body, and a bad name fails here before the token is looked at
    // or anything is sent.
    const std::string validName = validateNewRepositoryName(name);
    if (token.empty())
        throw GitHubError(GitHubError::Kind::unauthorized);

    HttpRequest post = request("POST", github_client_detail::kCreateRepositoryPath, token);
    post.headers.set("Content-Type", "application/json");
    post.body = nlohmann::json{{"name", validName}, {"private", isPrivate}}.dump();

    const HttpResponse response = transport().perform(post, cancellation);
    // The status is mapped before the body is touched, so the body of a refusal is never parsed as
    // a repository.
    github_client_detail::throwForGitHubCreateStatus(response);
    // After a 201 the repository already exists. A failure from here on means only that its
    // description could not be read, so trying again with the same name is likely to end in
    // nameTaken.
    try {
        return RepositoryInfo::fromJson(json::parse(response.body));
    } catch (const DecodingError& error) {
        // Logs the decoder's detail; the user sees the creation error's own sentence.
        undecodableAnswer(github_client_detail::kProviderName, post, error);
        throw GitHubError(GitHubError::Kind::invalidResponse);
    }
}

} // namespace quillbrook
