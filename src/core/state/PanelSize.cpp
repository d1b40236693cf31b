/*
 * Keeps the raw value and measures of each panel size in one table, which every lookup here scans,
 * so a size and its stored text cannot drift apart between functions.
 */
#include "core/state/PanelSize.h"

namespace quillbrook {
namespace panel_size_detail {

struct PanelSizeRow {
    PanelSize size;
    std::string_view rawValue;
    double width;
    double contentHeight;
};

constexpr std::array<PanelSizeRow, 3> kPanelSizeRows{{
    {PanelSize::compact, "compact", 780, 320},
    {PanelSize::regular, "regular", 920, 370},
    {PanelSize::large, "large", 1080, 460},
}};

// A value outside the enumeration, such as one made by a cast, falls back to the regular row. That
// fallback goes by index, so regular has to stay second in the table.
const PanelSizeRow& rowOf(PanelSize size) {
    for (const PanelSizeRow& row : kPanelSizeRows) {
        if (row.size == size)
            return row;
    }
    return kPanelSizeRows[1];
}

} // namespace panel_size_detail

std::string_view rawValue(PanelSize size) {
    return panel_size_detail::rowOf(size).rawValue;
}

// The match is exact and case-sensitive: "Large" gives nothing.
std::optional<PanelSize> panelSizeFromRawValue(std::string_view text) {
    for (const panel_size_detail::PanelSizeRow& row : panel_size_detail::kPanelSizeRows) {
        if (row.rawValue == text)
            return row.size;
    }
    return std::nullopt;
}

double width(PanelSize size) {
    return panel_size_detail::rowOf(size).width;
}

double contentHeight(PanelSize size) {
    return panel_size_detail::rowOf(size).contentHeight;
}

} // namespace quillbrook
