#pragma once

#include <optional>
#include <string_view>

namespace quillbrook {

// The dynamic colours of notes: each has one value for the light and one for the dark appearance,
// chosen by the view when it draws. `label` is the primary text colour.
enum class NamedColor { label, red, orange, green, blue, purple, yellow, pink };

// "label", "red", "orange", "green", "blue", "purple", "yellow", "pink".
std::string_view rawValue(NamedColor color);
std::optional<NamedColor> namedColorFromRawValue(std::string_view text);

// The colour of text or of its highlight: a named dynamic colour with an opacity, or a fixed sRGB
// colour. Components and opacity lie in 0…1; a named colour keeps its components at zero.
struct TextColor {
    std::optional<NamedColor> name;
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static TextColor named(NamedColor color, double alpha = 1) { return {color, 0, 0, 0, alpha}; }
    static TextColor rgba(double red, double green, double blue, double alpha) {
        return {std::nullopt, red, green, blue, alpha};
    }

    // Every component and the opacity within 0…1 (NaN refused), and no components beside a name.
    bool isValid() const;

    friend bool operator==(const TextColor&, const TextColor&) = default;
};

} // namespace quillbrook
