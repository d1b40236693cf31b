#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillbrook {

// The three sizes of the expanded panel the user can choose. Stored by raw value under the setting
// "panelSize"; the raw value is also its identity.
enum class PanelSize { compact, regular, large };

inline constexpr std::array<PanelSize, 3> kAllPanelSizes{PanelSize::compact, PanelSize::regular,
                                                         PanelSize::large};

// "compact", "regular", "large".
std::string_view rawValue(PanelSize size);
// Nothing for any other text.
std::optional<PanelSize> panelSizeFromRawValue(std::string_view text);

// The expanded panel's width and content height in points: 780 × 320, 920 × 370, 1080 × 460.
double width(PanelSize size);
double contentHeight(PanelSize size);

} // namespace quillbrook
