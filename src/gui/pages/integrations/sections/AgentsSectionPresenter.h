#pragma once

#include "core/integrations/AgentMetricsSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <vector>

namespace quillbrook {

// The Claude Code usage section: the week's totals as tiles, a placeholder without activity,
// one row per day and actor, and the caption on estimated costs.
class AgentsSectionPresenter {
public:
    struct View {
        std::vector<TileContent> tiles;
        std::optional<SectionEmptyState> empty;
        std::vector<SectionRow> rows;
        TextKey caption;

        bool operator==(const View&) const = default;
    };

    static View build(const AgentMetricsSnapshot& snapshot, const SectionContext& context);
    static SectionRow row(const AgentMetricDay& day, const SectionContext& context);
};

} // namespace quillbrook
