/*
 * Hashes, defaults and range-checks a text style. The hash folds the fields one after another into
 * a running seed, passing both optional colours through the same helper. Equal styles must hash
 * alike, so only values that equality also compares may go in.
 */
#include "core/notes/TextStyle.h"

#include <functional>

namespace quillbrook {
namespace text_style_detail {

void mix(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

void mixColor(std::size_t& seed, const std::optional<TextColor>& color) {
    mix(seed, color.has_value());
    if (!color)
        return;
    // Adding 1 leaves 0 for a colour without a name, so label mixes in 1 and red 2, and a fixed
    // colour stays apart from a label one.
    mix(seed, color->name ? static_cast<std::size_t>(*color->name) + 1 : 0);
    // std::hash<double> gives 0.0 and -0.0, which compare equal, the same hash.
    for (const double component : {color->red, color->green, color->blue, color->alpha})
        mix(seed, std::hash<double>{}(component));
}

} // namespace text_style_detail

std::size_t TextStyleHash::operator()(const TextStyle& style) const noexcept {
    using namespace text_style_detail;
    std::size_t seed = static_cast<std::size_t>(style.font);
    mix(seed, std::hash<std::string>{}(style.family));
    mix(seed, std::hash<double>{}(style.pointSize));
    mix(seed, static_cast<std::size_t>(style.weight));
    // Packs the three flags into separate bits, so italic with strikethrough gives 5 and no two
    // combinations share a value.
    mix(seed, (style.italic ? 1U : 0U) | (style.underline ? 2U : 0U) | (style.strikethrough ? 4U : 0U));
    mixColor(seed, style.foreground);
    mixColor(seed, style.background);
    return seed;
}

TextStyle TextStyle::fallback() {
    TextStyle style;
    style.foreground = TextColor::named(NamedColor::label);
    return style;
}

bool TextStyle::isValid() const {
    const bool familyFits =
        font == FontRole::family ? !family.empty() && family.size() <= kMaximumFamilyBytes : family.empty();
    return familyFits && pointSize >= kMinimumPointSize && pointSize <= kMaximumPointSize && weight >= 1 &&
           weight <= 1000 && (!foreground || foreground->isValid()) && (!background || background->isValid());
}

} // namespace quillbrook
