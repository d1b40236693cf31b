#pragma once

#include "core/integrations/SentrySnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace quillbrook {

// The Sentry section: three tiles over every issue read, a placeholder when nothing is
// unresolved, rows for the first twelve issues and the footnote.
class SentrySectionPresenter {
public:
    static constexpr std::size_t kMaxRows = 12;

    struct View {
        std::vector<TileContent> tiles;
        std::optional<SectionEmptyState> empty;
        std::vector<SectionRow> rows;
        TextKey footnote;

        bool operator==(const View&) const = default;
    };

    static View build(const SentrySnapshot& snapshot, const SectionContext& context);
    static SectionRow row(const SentryIssue& issue, const SectionContext& context);
};

} // namespace quillbrook
