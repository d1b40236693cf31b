#pragma once

#include "core/notes/TextColor.h"

#include <cstddef>
#include <optional>
#include <string>

namespace quillbrook {

// Which face a stretch of note text is drawn in: the desktop's interface font, its fixed-pitch
// font (the code font), or a family named by pasted text.
enum class FontRole { system, monospaced, family };

// The attributes of one stretch of note text.
struct TextStyle {
    static constexpr double kDefaultPointSize = 13;
    static constexpr int kRegularWeight = 400;
    static constexpr double kMinimumPointSize = 1;
    static constexpr double kMaximumPointSize = 1000;
    static constexpr std::size_t kMaximumFamilyBytes = 256;
    // The sizes a note is shown in, those the formatting bar sets (Small to Title). A stored or
    // pasted size outside them is valid but shown within them.
    static constexpr double kSmallestShownPointSize = 11;
    static constexpr double kLargestShownPointSize = 20;

    FontRole font = FontRole::system;
    std::string family; // the family's name for FontRole::family; empty otherwise
    double pointSize = kDefaultPointSize;
    int weight = kRegularWeight; // 1…1000: 400 regular, 600 semibold, 700 bold
    bool italic = false;
    std::optional<TextColor> foreground; // none: the view's own text colour
    std::optional<TextColor> background; // none: no highlight
    bool underline = false;
    bool strikethrough = false;

    // The attributes of text without formatting: the system font at 13 points, regular, in the
    // label colour.
    static TextStyle fallback();

    // Every field within its range: a family name (1…256 bytes) exactly for FontRole::family, a
    // finite size of 1…1000 points, a weight of 1…1000 and valid colours.
    bool isValid() const;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// A hash that agrees with TextStyle's equality, for tables of distinct styles.
struct TextStyleHash {
    std::size_t operator()(const TextStyle& style) const noexcept;
};

} // namespace quillbrook
