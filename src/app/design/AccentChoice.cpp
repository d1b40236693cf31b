/*
 * Keeps the accent colours in one constant table and answers from it: the list of choices, their
 * raw names, titles and colours. A lookup by choice falls back to the first row, while a lookup by
 * raw name reports an unknown name as nullopt.
 */
#include "app/design/AccentChoice.h"

namespace quillbrook::Accent {
namespace accent_choice_detail {

// Each colour is red, green and blue as fractions from 0 to 1, dark before light.
struct AccentValues {
    AccentChoice choice;
    const char* raw;
    double dark[3];
    double light[3];
};

// The row order is the order of allCases, and the first row is the fallback of valuesOf. A choice
// without a row would be missing from the list and take on mint's name and colours.
constexpr AccentValues kAccents[] = {
    {AccentChoice::mint, "mint", {0.55, 0.94, 0.76}, {0, 0.52, 0.36}},
    {AccentChoice::blue, "blue", {0.42, 0.70, 1}, {0.05, 0.40, 0.85}},
    {AccentChoice::violet, "violet", {0.74, 0.58, 1}, {0.42, 0.25, 0.85}},
    {AccentChoice::orange, "orange", {1, 0.62, 0.32}, {0.80, 0.36, 0.02}},
    {AccentChoice::pink, "pink", {1, 0.50, 0.70}, {0.80, 0.16, 0.42}},
    {AccentChoice::yellow, "yellow", {0.98, 0.84, 0.36}, {0.60, 0.45, 0}},
    {AccentChoice::red, "red", {1, 0.48, 0.45}, {0.78, 0.14, 0.14}},
    {AccentChoice::graphite, "graphite", {0.78, 0.82, 0.86}, {0.26, 0.29, 0.33}},
};

const AccentValues& valuesOf(AccentChoice choice) {
    for (const AccentValues& values : kAccents) {
        if (values.choice == choice)
            return values;
    }
    return kAccents[0];
}

} // namespace accent_choice_detail

const std::vector<AccentChoice>& allCases() {
    // Built on the first call, which C++ makes thread-safe for a local static, and kept until the
    // program ends, so callers may hold the reference.
    static const std::vector<AccentChoice> cases = [] {
        std::vector<AccentChoice> out;
        for (const accent_choice_detail::AccentValues& values : accent_choice_detail::kAccents)
            out.push_back(values.choice);
        return out;
    }();
    return cases;
}

std::string rawValue(AccentChoice choice) {
    return accent_choice_detail::valuesOf(choice).raw;
}

std::optional<AccentChoice> fromRawValue(const std::string& raw) {
    for (const accent_choice_detail::AccentValues& values : accent_choice_detail::kAccents) {
        if (raw == values.raw)
            return values.choice;
    }
    return std::nullopt;
}

std::string title(AccentChoice choice) {
    std::string text = rawValue(choice);
    // Plain ASCII arithmetic, independent of the locale: "mint" becomes "Mint".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

ColorPair color(AccentChoice choice) {
    const accent_choice_detail::AccentValues& v = accent_choice_detail::valuesOf(choice);
    // The light values go first here, the reverse of their order in the table.
    return ColorPair::adaptive(v.light[0], v.light[1], v.light[2], v.dark[0], v.dark[1], v.dark[2]);
}

QColor onNotch(AccentChoice choice) {
    // Takes the dark values whatever the theme, fully opaque: mint gives 0.55, 0.94, 0.76.
    const accent_choice_detail::AccentValues& v = accent_choice_detail::valuesOf(choice);
    return QColor::fromRgbF(static_cast<float>(v.dark[0]), static_cast<float>(v.dark[1]),
                            static_cast<float>(v.dark[2]), 1.0f);
}

} // namespace quillbrook::Accent
