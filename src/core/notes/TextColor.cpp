/*
 * Maps the named colours to and from their text through one table, and checks that a colour keeps
 * the form its kind, named or fixed, requires.
 */
#include "core/notes/TextColor.h"

#include <array>
#include <utility>

namespace quillbrook {
namespace text_color_detail {

// Row order must follow the declaration order of NamedColor, because rawValue uses the
// enumerator's value as the index: orange is 2 and reads the third row. The search the other way
// compares names and does not depend on order.
constexpr std::array<std::pair<NamedColor, std::string_view>, 8> kNames{{
    {NamedColor::label, "label"},
    {NamedColor::red, "red"},
    {NamedColor::orange, "orange"},
    {NamedColor::green, "green"},
    {NamedColor::blue, "blue"},
    {NamedColor::purple, "purple"},
    {NamedColor::yellow, "yellow"},
    {NamedColor::pink, "pink"},
}};

bool isUnit(double value) {
    return value >= 0 && value <= 1;
}

} // namespace text_color_detail

std::string_view rawValue(NamedColor color) {
    return text_color_detail::kNames[static_cast<std::size_t>(color)].second;
}

std::optional<NamedColor> namedColorFromRawValue(std::string_view text) {
    for (const auto& [color, name] : text_color_detail::kNames) {
        if (name == text)
            return color;
    }
    return std::nullopt;
}

bool TextColor::isValid() const {
    using namespace text_color_detail;
    if (!isUnit(alpha))
        return false;
    if (name)
        return red == 0 && green == 0 && blue == 0;
    return isUnit(red) && isUnit(green) && isUnit(blue);
}

} // namespace quillbrook
