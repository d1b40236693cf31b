#include "core/integrations/LinearClient.h"

#include "core/base/Uuid.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/KeyForm.h"
#include "core/json/StrictJson.h"
#include "core/transport/ConditionalTransport.h"
#include "core/transport/ProviderCooldown.h"
#include "core/transport/ProviderSession.h"
#include "core/transport/UndecodableAnswer.h"

#include <nlohmann/json.hpp>

#include <set>

namespace quillbrook {
namespace linear_client_detail {

// One page of the GraphQL answer.
struct LinearPage {
    bool hasErrors = false;
    bool rateLimited = false; // an error with the code "RATELIMITED"
    bool hasData = false;
    std::vector<LinearIssue> nodes;
    bool hasNextPage = false;
    std::optional<std::string> endCursor;
};

LinearPage decodeLinearPage(const std::string& body) {
    const nlohmann::json root = json::parse(body);
    json::requireObject(root, "response");
    LinearPage page;
    if (const nlohmann::json* errors = json::optionalKey(root, "errors")) {
        for (const nlohmann::json& error : json::requireArray(*errors, "errors")) {
            json::requireObject(error, "error");
            page.hasErrors = true;
            if (const nlohmann::json* extensions = json::optionalKey(error, "extensions")) {
                json::requireObject(*extensions, "extensions");
                if (json::optionalString(*extensions, "code") == std::optional<std::string>("RATELIMITED"))
                    page.rateLimited = true;
            }
        }
    }
    if (const nlohmann::json* data = json::optionalKey(root, "data")) {
        json::requireObject(*data, "data");
        const nlohmann::json& viewer = json::requireObjectKey(*data, "viewer");
        const nlohmann::json& connection = json::requireObjectKey(viewer, "assignedIssues");
        for (const nlohmann::json& node : json::requireArrayKey(connection, "nodes"))
            page.nodes.push_back(LinearIssue::decode(node));
        const nlohmann::json& pageInfo = json::requireObjectKey(connection, "pageInfo");
        page.hasNextPage = json::requireBool(pageInfo, "hasNextPage");
        page.endCursor = json::optionalString(pageInfo, "endCursor");
        page.hasData = true;
    }
    return page;
}

bool isHttpStatus(int status) {
    return status >= 100 && status <= 599;
}

} // namespace linear_client_detail

LinearClient::LinearClient(std::shared_ptr<HttpSession> session, Clock clock, std::string endpoint)
    : m_session(session ? std::move(session) : ProviderSession::make()), m_endpoint(std::move(endpoint)),
      m_clock(clockOrSystem(std::move(clock))) {}

std::string LinearClient::requestBody(const std::optional<std::string>& after,
                                      const std::optional<std::string>& projectID) {
    nlohmann::ordered_json filter = {{"state", {{"type", {{"nin", {"completed", "canceled"}}}}}}};
    if (projectID && !projectID->empty())
        filter["project"] = {{"id", {{"eq", *projectID}}}};
    nlohmann::ordered_json variables = {{"filter", std::move(filter)}};
    if (after)
        variables["after"] = *after;
    const nlohmann::ordered_json body = {{"query", kQuery}, {"variables", std::move(variables)}};
    return body.dump();
}

std::optional<Date> LinearClient::pendingDeadline(const std::string& identity) const {
    const Date now = m_clock();
    std::lock_guard lock(m_mutex);
    const auto found = m_deadlines.find(identity);
    if (found == m_deadlines.end() || !(found->second > now))
        return std::nullopt;
    return found->second;
}

void LinearClient::recordDeadline(const std::string& identity, Date deadline) {
    std::lock_guard lock(m_mutex);
    m_deadlines[identity] = deadline;
}

std::optional<Date> LinearClient::retryDate(const std::string& key) const {
    return pendingDeadline(ConditionalTransport::credentialKey(key));
}

LinearSnapshot LinearClient::fetch(const std::string& key, const std::optional<std::string>& projectID,
                                   const CancellationToken& cancellation) {
    using Kind = IntegrationError::Kind;
    // Control characters are refused with white space: the key goes into a header as it is.
    if (key.empty() || containsWhitespaceOrControl(key))
        throw IntegrationError(Kind::invalidKey);
    const std::string identity = ConditionalTransport::credentialKey(key);
    if (const auto deadline = pendingDeadline(identity))
        throw ProviderCooldown(*deadline);

    std::vector<LinearIssue> issues;
    std::set<std::string> cursorsSeen;
    std::optional<std::string> cursor;
    for (int pageIndex = 0;; ++pageIndex) {
        cancellation.throwIfCancelled();
        if (const auto deadline = pendingDeadline(identity))
            throw ProviderCooldown(*deadline);
        if (projectID && !projectID->empty() && !Uuid::parse(*projectID))
            throw IntegrationError(Kind::response);

        HttpRequest request;
        request.method = "POST";
        request.url = m_endpoint;
        request.headers.set("Authorization", key);
        request.headers.set("Content-Type", "application/json");
        request.body = requestBody(cursor, projectID);
        const HttpResponse response = m_session->send(request, cancellation);

        cancellation.throwIfCancelled();
        if (!linear_client_detail::isHttpStatus(response.status))
            throw IntegrationError(Kind::response);
        if (const auto deadline = ConditionalTransport::retryDeadline(response, m_clock()))
            recordDeadline(identity, *deadline);
        switch (response.status) {
        case 200:
            break;
        case 401:
        case 403:
            throw IntegrationError(Kind::unauthorized);
        case 429:
            throw IntegrationError(Kind::rateLimited);
        default:
            throw IntegrationError::status(response.status);
        }

        linear_client_detail::LinearPage page;
        try {
            page = linear_client_detail::decodeLinearPage(response.body);
        } catch (const DecodingError& error) {
            throw undecodableAnswer("Linear", request, error);
        }
        if (page.hasErrors) {
            if (page.rateLimited) {
                recordDeadline(identity, m_clock() + Seconds(kRateLimitPauseSeconds));
                throw IntegrationError(Kind::rateLimited);
            }
            throw IntegrationError(Kind::response);
        }
        if (!page.hasData)
            throw IntegrationError(Kind::response);
        issues.insert(issues.end(), std::make_move_iterator(page.nodes.begin()),
                      std::make_move_iterator(page.nodes.end()));

        if (!page.hasNextPage) {
            std::set<std::string> ids;
            for (const LinearIssue& issue : issues) {
                if (!ids.insert(issue.id).second)
                    throw IntegrationError(Kind::response);
            }
            return LinearSnapshot{std::move(issues), m_clock()};
        }
        if (!page.endCursor || page.endCursor->empty() || !cursorsSeen.insert(*page.endCursor).second ||
            pageIndex == kMaxPages - 1)
            throw IntegrationError(Kind::incomplete);
        cursor = page.endCursor;
    }
}

} // namespace quillbrook
