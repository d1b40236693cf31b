#pragma once

#include "gui/pages/integrations/blocks/SectionContext.h"
#include "gui/pages/integrations/blocks/TileContent.h"

#include <string>
#include <variant>

namespace quillbrook::section_test {

// The figure of a tile that shows one.
inline const MetricTileContent& metric(const TileContent& tile) {
    return std::get<MetricTileContent>(tile);
}

inline SectionContext inLocale(std::string locale) {
    SectionContext context;
    context.locale = std::move(locale);
    return context;
}

} // namespace quillbrook::section_test
