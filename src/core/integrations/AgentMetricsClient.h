#pragma once

#include "core/base/Cancellation.h"
#include "core/base/Clock.h"
#include "core/base/Date.h"
#include "core/integrations/AgentMetricsSnapshot.h"
#include "core/transport/TransportClient.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Reads the Claude Code usage report of the Anthropic admin interface with an organisation's
// admin key: the seven UTC days before a date, every page of each, summed per agent (e-mail
// address, API key name, or "Claude Code"). Read-only. Copies share one transport.
class AgentMetricsClient : public TransportClient {
public:
    static constexpr std::string_view kApiBase = "https://api.anthropic.com";
    static constexpr std::string_view kAdminKeyPrefix = "sk-ant-admin";
    static constexpr std::string_view kApiVersion = "2023-06-01";
    // Days one load covers, and the page limits of one day.
    static constexpr int reportDays = 7;
    static constexpr int kRowsPerPage = 100;
    static constexpr int kMaximumPagesPerDay = 10;

    // Without a session the client makes its own. `apiBase` is for loopback tests only.
    explicit AgentMetricsClient(std::shared_ptr<HttpSession> session = nullptr, Clock clock = {},
                                std::string apiBase = std::string(kApiBase));

    // The admin-key prefix, at least 21 characters, no white space or control character anywhere;
    // otherwise throws IntegrationError adminKeyRequired. Never trims.
    static void validateAdminKey(std::string_view key);

    // The seven UTC days before the UTC day of `end`, newest first; the day of `end` is not read.
    // Any failure ends the whole load. A day that needs more than ten pages, or announces a page
    // without a new token, throws incomplete; sums beyond the 64-bit range throw overflow.
    // ProviderCooldown, TransportError and CancelledError pass unchanged; cancellation is looked
    // at before each day.
    AgentMetricsSnapshot loadClaudeCode(std::string_view key, Date end,
                                        const CancellationToken& cancellation = {}) const;

private:
    // Every page of one day, summed per agent.
    std::vector<AgentMetricDay> loadDay(const std::string& day, std::string_view key,
                                        const CancellationToken& cancellation) const;

    std::string m_apiBase;
};

} // namespace quillbrook
