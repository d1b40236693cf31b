#pragma once

#include "app/design/Tone.h"
#include "core/text/TextKey.h"
#include "core/text/Whitespace.h"
#include "gui/pages/integrations/blocks/SectionContext.h"
#include "gui/pages/integrations/blocks/TileContent.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// Values the list sections (all but Stripe) hand to the kit's rows, pills and empty states.

// A section shows at most this many characters of the first line of a provider's text, in its rows
// and outside them (a project's name, a domain, a status word): more than the widest line holds
// before it elides, and never the whole of a text beyond the provider's limits.
inline constexpr std::size_t kSectionTextCharacters = 200;

// What a section shows of one provider text: its first line, bounded, so an answer of any size
// costs no more to lay out than a line does.
inline std::string sectionText(std::string_view providerText) {
    return firstLineExcerpt(providerText, kSectionTextCharacters);
}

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
