#pragma once

#include "core/integrations/LinearSnapshot.h"
#include "gui/pages/integrations/sections/SectionParts.h"

#include <optional>
#include <vector>

namespace quillbrook {

// The Linear section: one row per open assigned issue, in the order read, or a placeholder.
class LinearSectionPresenter {
public:
    struct View {
        std::optional<SectionEmptyState> empty;
        std::vector<SectionRow> rows;

        bool operator==(const View&) const = default;
    };

    static View build(const LinearSnapshot& snapshot, const SectionContext& context);
    static SectionRow row(const LinearIssue& issue);
};

} // namespace quillbrook
