#include "core/integrations/AgentMetricsSnapshot.h"

#include "core/base/Saturating.h"

#include <limits>

namespace quillbrook {
namespace agent_metrics_totals {

// Exact sums: 128 bits hold any sum of fewer than 2^64 values of 64 bits.
__int128 exactSessions(const std::vector<AgentMetricDay>& days) {
    __int128 total = 0;
    for (const AgentMetricDay& day : days)
        total += day.sessions;
    return total;
}

__int128 exactTokens(const std::vector<AgentMetricDay>& days) {
    __int128 total = 0;
    for (const AgentMetricDay& day : days)
        total += static_cast<__int128>(day.inputTokens) + day.outputTokens;
    return total;
}

bool fits(__int128 total) {
    return total >= std::numeric_limits<std::int64_t>::min() &&
           total <= std::numeric_limits<std::int64_t>::max();
}

} // namespace agent_metrics_totals

std::int64_t AgentMetricsSnapshot::totalSessions() const {
    return saturatingInt64(agent_metrics_totals::exactSessions(days));
}

std::int64_t AgentMetricsSnapshot::totalTokens() const {
    return saturatingInt64(agent_metrics_totals::exactTokens(days));
}

bool AgentMetricsSnapshot::totalsInRange() const {
    return agent_metrics_totals::fits(agent_metrics_totals::exactSessions(days)) &&
           agent_metrics_totals::fits(agent_metrics_totals::exactTokens(days));
}

double AgentMetricsSnapshot::totalCost() const {
    double total = 0;
    for (const AgentMetricDay& day : days)
        total += day.estimatedCost;
    return total;
}

} // namespace quillbrook
