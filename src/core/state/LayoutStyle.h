#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// How the expanded panel moves between pages.
enum class NavigationStyle { tabs, sidebar };
// What the collapsed bar shows.
enum class CompactStyle { status, project, minimal };

std::string_view rawValue(NavigationStyle style);
std::string_view rawValue(CompactStyle style);
// Exactly the raw values, case-sensitive; anything else is nothing.
std::optional<NavigationStyle> navigationStyleFromRawValue(std::string_view text);
std::optional<CompactStyle> compactStyleFromRawValue(std::string_view text);

// One screen the panel can be placed on.
struct DisplayChoice {
    std::string id;   // how the notch controller finds the screen
    std::string name; // shown to the user

    bool operator==(const DisplayChoice&) const = default;
};

} // namespace quillbrook
