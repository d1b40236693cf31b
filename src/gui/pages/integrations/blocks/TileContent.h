#pragma once

#include "core/text/TextKey.h"

#include <optional>
#include <string>
#include <variant>

namespace quillbrook {

// What a metric tile shows: a title key, a value already formatted (shown verbatim, fixed size),
// accented when emphasised, and an optional note under it (a key, or composed text).
struct MetricTileContent {
    TextKey title;
    std::string value;
    bool emphasized = false;
    std::optional<ShownText> detail;

    bool operator==(const MetricTileContent&) const = default;
};

// The tile shown in place of a figure the key may not read: the title, a dash and why.
struct UnavailableTileContent {
    TextKey title;
    TextKey reason;

    bool operator==(const UnavailableTileContent&) const = default;
};

using TileContent = std::variant<MetricTileContent, UnavailableTileContent>;

} // namespace quillbrook
