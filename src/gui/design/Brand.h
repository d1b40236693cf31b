#pragma once

#include "app/design/ColorPair.h"
#include "core/state/Brand.h"

#include <string_view>
#include <vector>

namespace quillbrook {

namespace Brands {

const std::vector<Brand>& allCases();
// The brand's colour: a fixed colour, an adaptive pair, the primary text colour or the accent.
ColorPair color(Brand brand);
// The provider's name (its row of `kProviderFacts`), for the logo glyph, tests and the gallery.
std::string_view name(Brand brand);

} // namespace Brands
} // namespace quillbrook
