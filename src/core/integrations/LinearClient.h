#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/integrations/LinearSnapshot.h"
#include "core/transport/HttpSession.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// Reads the Linear issues assigned to the owner of a personal API key that are neither
// completed nor canceled, optionally of one project, through Linear's GraphQL interface.
//
// It sends on its own session rather than the conditional transport and keeps its own pause
// per key: from the answers' "Retry-After" and rate-limit headers, and from a GraphQL
// "RATELIMITED" error. Thread-safe; the lock is never held while a request is on the network.
class LinearClient {
public:
    static constexpr std::string_view kDefaultEndpoint = "https://api.linear.app/graphql";
    static constexpr int kPageSize = 50; // written into the query text
    static constexpr int kMaxPages = 20;
    static constexpr double kRateLimitPauseSeconds = 60.0;
    // The query, six lines joined by line feeds.
    static constexpr std::string_view kQuery =
        "query QuillbrookIssues($after: String, $filter: IssueFilter) {\n"
        "  viewer { assignedIssues(first: 50, after: $after, filter: $filter) {\n"
        "    nodes { id identifier title url priority state { name type } }\n"
        "    pageInfo { hasNextPage endCursor }\n"
        "  } }\n"
        "}";

    // Without a session the client makes its own provider session. `clock` stamps snapshots and
    // times the pauses (the system clock when empty); `endpoint` is for loopback tests only.
    explicit LinearClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {},
                          std::string endpoint = std::string(kDefaultEndpoint));

    // Throws IntegrationError (`invalidKey` for an empty key or one with white space or a
    // control character, `response` for a project identifier that is not a UUID, and the
    // status, GraphQL and paging failures), ProviderCooldown while this key is paused,
    // UndecodableAnswer (a DecodingError) for a body that does not decode, TransportError and
    // CancelledError.
    // An empty or absent project reads every assigned issue.
    LinearSnapshot fetch(const std::string& key, const std::optional<std::string>& projectID,
                         const CancellationToken& cancellation);

    // The pause recorded for this key when it lies in the future.
    std::optional<Date> retryDate(const std::string& key) const;

    // The compact JSON body of one page's request.
    static std::string requestBody(const std::optional<std::string>& after,
                                   const std::optional<std::string>& projectID);

private:
    std::optional<Date> pendingDeadline(const std::string& identity) const;
    void recordDeadline(const std::string& identity, Date deadline);

    std::shared_ptr<HttpSession> m_session;
    std::string m_endpoint;
    Clock m_clock;
    mutable std::mutex m_mutex;
    std::map<std::string, Date> m_deadlines; // by key identity (SHA-256 of the key)
};

} // namespace quillbrook
