/*
 * Converts the navigation and compact styles to raw values and back; reading leaves the choice of
 * a default to the caller.
 */
#include "core/state/LayoutStyle.h"

namespace quillbrook {

std::string_view rawValue(NavigationStyle style) {
    return style == NavigationStyle::sidebar ? "sidebar" : "tabs";
}

std::string_view rawValue(CompactStyle style) {
    switch (style) {
    case CompactStyle::status:
        return "status";
    case CompactStyle::project:
        return "project";
    case CompactStyle::minimal:
        return "minimal";
    }
    // Reached only for a value outside the enum.
    return "status";
}

std::optional<NavigationStyle> navigationStyleFromRawValue(std::string_view text) {
    if (text == "tabs")
        return NavigationStyle::tabs;
    if (text == "sidebar")
        return NavigationStyle::sidebar;
    return std::nullopt;
}

std::optional<CompactStyle> compactStyleFromRawValue(std::string_view text) {
    // Matching through rawValue keeps each text in one place, but a new style must be added to
    // this list to be readable.
    for (const CompactStyle style : {CompactStyle::status, CompactStyle::project, CompactStyle::minimal})
        if (rawValue(style) == text)
            return style;
    return std::nullopt;
}

} // namespace quillbrook
