#include "core/integrations/AgentMetricsClient.h"

#include "core/base/Calendar.h"
#include "core/base/Url.h"
#include "core/base/Version.h"
#include "core/integrations/IntegrationError.h"
#include "core/integrations/IntegrationRead.h"
#include "core/integrations/KeyForm.h"
#include "core/integrations/StatusRules.h"
#include "core/json/StrictJson.h"
#include "core/text/CanonicalOrder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace quillbrook {

namespace agent_metrics_detail {

constexpr std::string_view kReportPath = "/v1/organizations/usage_report/claude_code";
constexpr std::size_t kMinimumKeyLength = 21;
constexpr std::string_view kUnnamedAgent = "Claude Code";

// One row of a report page: one actor's usage on the day, with what the summary needs of it.
struct Row {
    std::optional<std::string> emailAddress;
    std::optional<std::string> apiKeyName;
    std::optional<std::int64_t> numSessions;
    std::optional<std::int64_t> linesAdded;
    std::optional<std::int64_t> linesRemoved;
    struct Model {
        std::optional<std::int64_t> inputTokens;
        std::optional<std::int64_t> outputTokens;
        std::optional<double> amount;
    };
    std::vector<Model> models;
};

struct Page {
    std::vector<Row> rows;
    bool hasMore = false;
    std::optional<std::string> nextPage;
};

// A nested record that may be missing or null; present, it must be an object.
const nlohmann::json* optionalObject(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = json::optionalKey(object, key);
    if (value != nullptr)
        json::requireObject(*value, key);
    return value;
}

Row decodeRow(const nlohmann::json& element) {
    json::requireObject(element, "row");
    Row row;
    const nlohmann::json& actor = json::requireObjectKey(element, "actor");
    row.emailAddress = json::optionalString(actor, "email_address");
    row.apiKeyName = json::optionalString(actor, "api_key_name");
    if (const nlohmann::json* core = optionalObject(element, "core_metrics")) {
        row.numSessions = json::optionalInt(*core, "num_sessions");
        if (const nlohmann::json* lines = optionalObject(*core, "lines_of_code")) {
            row.linesAdded = json::optionalInt(*lines, "added");
            row.linesRemoved = json::optionalInt(*lines, "removed");
        }
    }
    if (const nlohmann::json* models = json::optionalKey(element, "model_breakdown")) {
        for (const nlohmann::json& entry : json::requireArray(*models, "model_breakdown")) {
            json::requireObject(entry, "model");
            Row::Model model;
            if (const nlohmann::json* tokens = optionalObject(entry, "tokens")) {
                model.inputTokens = json::optionalInt(*tokens, "input");
                model.outputTokens = json::optionalInt(*tokens, "output");
            }
            if (const nlohmann::json* cost = optionalObject(entry, "estimated_cost"))
                model.amount = json::optionalNumber(*cost, "amount");
            row.models.push_back(model);
        }
    }
    return row;
}

Page decodePage(std::string_view body) {
    const nlohmann::json root = json::parse(body);
    json::requireObject(root, "page");
    Page page;
    for (const nlohmann::json& element : json::requireArrayKey(root, "data"))
        page.rows.push_back(decodeRow(element));
    page.hasMore = json::optionalBool(root, "has_more").value_or(false);
    page.nextPage = json::optionalString(root, "next_page");
    return page;
}

// Adds without leaving the 64-bit range; beyond it the load fails instead of wrapping.
void addChecked(std::int64_t& total, std::optional<std::int64_t> value) {
    if (value && __builtin_add_overflow(total, *value, &total))
        throw IntegrationError(IntegrationError::Kind::overflow);
}

// The records of one day, one per agent, ordered by agent.
std::vector<AgentMetricDay> summarize(const std::vector<Row>& rows, const std::string& date) {
    // Keyed by the canonical form of the agent, so canonically equal texts are one agent and
    // the keys sort by Unicode scalar values.
    std::map<std::string, AgentMetricDay> byAgent;
    for (const Row& row : rows) {
        const std::string agent = row.emailAddress ? *row.emailAddress
                                  : row.apiKeyName ? *row.apiKeyName
                                                   : std::string(kUnnamedAgent);
        std::int64_t inputTokens = 0;
        std::int64_t outputTokens = 0;
        double amount = 0;
        for (const Row::Model& model : row.models) {
            addChecked(inputTokens, model.inputTokens);
            addChecked(outputTokens, model.outputTokens);
            amount += model.amount.value_or(0);
        }
        AgentMetricDay& record = byAgent[canonicalForm(agent)];
        record.date = date;
        record.agent = agent;
        addChecked(record.sessions, row.numSessions);
        addChecked(record.linesAdded, row.linesAdded);
        addChecked(record.linesRemoved, row.linesRemoved);
        addChecked(record.inputTokens, inputTokens);
        addChecked(record.outputTokens, outputTokens);
        if (std::isfinite(amount))
            record.estimatedCost += amount / 100;
    }
    std::vector<AgentMetricDay> records;
    records.reserve(byAgent.size());
    for (auto& entry : byAgent)
        records.push_back(std::move(entry.second));
    return records;
}

} // namespace agent_metrics_detail

AgentMetricsClient::AgentMetricsClient(std::shared_ptr<HttpSession> session, Clock clock, std::string apiBase)
    : TransportClient(std::move(session), std::move(clock)), m_apiBase(std::move(apiBase)) {}

void AgentMetricsClient::validateAdminKey(std::string_view key) {
    if (!hasKeyForm(key, {kAdminKeyPrefix}, agent_metrics_detail::kMinimumKeyLength))
        throw IntegrationError(IntegrationError::Kind::adminKeyRequired);
}

AgentMetricsSnapshot AgentMetricsClient::loadClaudeCode(std::string_view key, Date end,
                                                        const CancellationToken& cancellation) const {
    validateAdminKey(key);
    const Calendar utc = Calendar::utc();
    AgentMetricsSnapshot snapshot;
    for (int offset = 1; offset <= reportDays; ++offset) {
        cancellation.throwIfCancelled();
        const std::string day = formatUtcDay(utc.addingDays(end, -offset));
        std::vector<AgentMetricDay> records = loadDay(day, key, cancellation);
        snapshot.days.insert(snapshot.days.end(), records.begin(), records.end());
    }
    // The totals are shown beside the records: refuse a week whose totals leave the range
    // rather than show clamped figures.
    if (!snapshot.totalsInRange())
        throw IntegrationError(IntegrationError::Kind::overflow);
    snapshot.fetchedAt = now();
    return snapshot;
}

std::vector<AgentMetricDay> AgentMetricsClient::loadDay(const std::string& day, std::string_view key,
                                                        const CancellationToken& cancellation) const {
    std::vector<agent_metrics_detail::Row> rows;
    std::set<std::string> tokensSeen;
    int pagesRead = 0;
    std::optional<std::string> pageToken;
    while (true) {
        QueryItems query{{"starting_at", day}, {"limit", std::to_string(kRowsPerPage)}};
        if (pageToken)
            query.emplace_back("page", *pageToken);
        HttpRequest request;
        request.method = "GET";
        request.url = m_apiBase + std::string(agent_metrics_detail::kReportPath) + "?" + queryString(query);
        request.headers.set("x-api-key", std::string(key));
        request.headers.set("anthropic-version", std::string(kApiVersion));
        request.headers.set("User-Agent", std::string(kUserAgent));

        const agent_metrics_detail::Page page = readIntegrationAnswer(
            transport(), request, ensureOK, agent_metrics_detail::decodePage, cancellation);
        rows.insert(rows.end(), page.rows.begin(), page.rows.end());
        if (!page.hasMore)
            return agent_metrics_detail::summarize(rows, day);

        if (!page.nextPage || page.nextPage->empty() || !tokensSeen.insert(*page.nextPage).second ||
            pagesRead == kMaximumPagesPerDay - 1)
            throw IntegrationError(IntegrationError::Kind::incomplete);
        ++pagesRead;
        pageToken = page.nextPage;
    }
}

} // namespace quillbrook
