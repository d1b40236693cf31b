#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/github/GitHubSnapshot.h"
#include "core/github/Repository.h"
#include "core/github/RepositoryInfo.h"
#include "core/github/WorkflowRun.h"
#include "core/transport/TransportClient.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

struct HttpRequest;

// Reads the GitHub REST interface through the client's conditional transport, and creates an
// empty repository when the user asks for one (the only write made on any provider).
//
// Every operation blocks, so call it on a worker thread; the requests of one operation go out
// one after another. Tokens are passed on each call and never kept. Errors: GitHubError for
// GitHub's answers, ProviderCooldown while GitHub asked for a pause, UndecodableAnswer (a
// DecodingError) for a 200 body that is not what GitHub documents, TransportError when no
// answer arrives, CancelledError.
class GitHubClient : public TransportClient {
public:
    // The envelope of the Actions runs answer: {"workflow_runs": [...]}.
    struct RunsResponse {
        std::vector<WorkflowRun> workflowRuns;
        static RunsResponse fromJson(const nlohmann::json& value);
    };

    static constexpr std::string_view kApiRoot = "https://api.github.com/";

    struct Options {
        // Only loopback tests point the client elsewhere.
        std::string apiRoot = std::string(kApiRoot);
        // The present moment, for the snapshot, the commit window and the transport's pauses;
        // the system clock when empty.
        Clock clock;
        // The zone of the commit days; the system's zone when empty.
        std::optional<std::string> timeZoneId;
    };

    explicit GitHubClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {});
    GitHubClient(std::shared_ptr<HttpSession> session, Options options);

    // Open and recently closed pull requests, 30 days of commits per day and the recent Actions
    // runs. Only the open pull requests must be readable; the other reads degrade to empty
    // lists (the runs with their error in actionsError). Without a token the reads go out
    // unauthenticated.
    GitHubSnapshot fetch(const Repository& repository, const std::optional<std::string>& token,
                         const CancellationToken& cancellation) const;

    // Every repository the token can read (at most 3 pages of 100), without repeating a name
    // that an earlier page listed. An empty token fails with unauthorized before any request.
    std::vector<RepositoryInfo> repositories(const std::string& token,
                                             const CancellationToken& cancellation) const;

    RepositoryInfo repositoryInfo(const Repository& repository, const std::optional<std::string>& token,
                                  const CancellationToken& cancellation) const;

    // Creates an empty repository in the token's account. The name is checked first
    // (invalidRepositoryName), then the token (unauthorized). Taken names fail with nameTaken,
    // tokens without the right with cannotCreate.
    RepositoryInfo createRepository(const std::string& name, bool isPrivate, const std::string& token,
                                    const CancellationToken& cancellation) const;

    // The name without white space around it, when it is 1 to 100 ASCII letters, digits, "-", "_"
    // or "." and not "." or ".."; otherwise throws GitHubError(invalidRepositoryName).
    static std::string validateNewRepositoryName(std::string_view name);

    // Until when GitHub asked this token (or the unauthenticated requests, for no or an empty
    // token) to wait, as the transport recorded it.
    std::optional<Date> retryDate(const std::optional<std::string>& token) const {
        return bearerRetryDate(token);
    }

private:
    HttpRequest request(std::string method, std::string_view path,
                        const std::optional<std::string>& token) const;
    // One GET: sends, maps the status, parses the 200 body and decodes it with `decode`
    // (readAnswer: a body that does not decode is forgotten and fails with UndecodableAnswer).
    template <class Decode>
    auto get(std::string_view path, const std::optional<std::string>& token,
             const CancellationToken& cancellation, Decode decode) const;
    std::vector<DailyCommits> commitActivity(const Repository& repository,
                                             const std::optional<std::string>& token,
                                             const CancellationToken& cancellation) const;
    Options m_options;
};

} // namespace quillbrook
