#pragma once

#include "app/design/ColorPair.h"

#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The user's accent colour; the raw value is what the settings store.
enum class AccentChoice { mint, blue, violet, orange, pink, yellow, red, graphite };

namespace Accent {

const std::vector<AccentChoice>& allCases();
std::string rawValue(AccentChoice choice);
// Exact, case-sensitive match of a raw value.
std::optional<AccentChoice> fromRawValue(const std::string& raw);
// The raw value with its first letter capitalised.
std::string title(AccentChoice choice);
ColorPair color(AccentChoice choice);
// The dark-appearance colour at full opacity, whatever the appearance.
QColor onNotch(AccentChoice choice);

} // namespace Accent
} // namespace quillbrook
