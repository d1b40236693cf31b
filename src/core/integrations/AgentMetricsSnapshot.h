#pragma once

#include "core/base/Date.h"
#include "core/integrations/AgentMetricDay.h"

#include <cstdint>
#include <vector>

namespace quillbrook {

// A week of Claude Code usage: the newest day's records first, each day's records by agent.
struct AgentMetricsSnapshot {
    std::vector<AgentMetricDay> days;
    // Taken after the last day was read.
    Date fetchedAt;

    // Sums over `days`. The integer totals saturate at the 64-bit limits instead of wrapping;
    // the client refuses a load whose totals would reach them (see AgentMetricsClient).
    std::int64_t totalSessions() const;
    std::int64_t totalTokens() const;
    // Added in list order.
    double totalCost() const;
    // True when both integer totals are exact, not clamped.
    bool totalsInRange() const;
};

} // namespace quillbrook
