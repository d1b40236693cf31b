#include "core/notes/TextColor.h"

#include <array>
#include <utility>

namespace quillbrook {
namespace {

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

} // namespace

std::string_view rawValue(NamedColor color) {
    return kNames[static_cast<std::size_t>(color)].second;
}

std::optional<NamedColor> namedColorFromRawValue(std::string_view text) {
    for (const auto& [color, name] : kNames) {
        if (name == text)
            return color;
    }
    return std::nullopt;
}

bool TextColor::isValid() const {
    if (!isUnit(alpha))
        return false;
    if (name)
        return red == 0 && green == 0 && blue == 0;
    return isUnit(red) && isUnit(green) && isUnit(blue);
}

} // namespace quillbrook
