#pragma once

#include "app/design/Tone.h"
#include "core/text/TextKey.h"
#include "gui/pages/integrations/blocks/SectionContext.h"
#include "gui/pages/integrations/blocks/TileContent.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// Values the list sections (all but Stripe) hand to the kit's rows, pills and empty states.

// The tile colour of a list row.
enum class SectionTint { none, failure, warning };

// A pill: its text and tone.
struct SectionPill {
    ShownText text{};
    Tone tone = Tone::neutral;

    bool operator==(const SectionPill&) const = default;
};

// The placeholder a section shows instead of an empty list.
struct SectionEmptyState {
    std::string icon{};
    TextKey title{};
    TextKey detail{};

    bool operator==(const SectionEmptyState&) const = default;
};

// One row of a provider list. `id` is the record's identity, so a refresh updates the row in
// place; `link` is the record's safe link, checked again when the row is clicked, and a row
// without one is not a button.
struct SectionRow {
    std::string id{};
    std::string icon{};
    SectionTint tint = SectionTint::none;
    ShownText title{};
    std::optional<std::string> meta{};
    std::optional<ShownText> detail{};
    std::optional<std::string> link{};
    // Small monospaced text before the pill (counts, amounts), shown as given.
    std::optional<std::string> trailingText{};
    std::optional<SectionPill> pill{};

    bool operator==(const SectionRow&) const = default;
};

} // namespace quillbrook
