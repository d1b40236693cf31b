#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// The line commands of the formatting bar as plain text functions: bullets, check boxes and
// numbers written at the start of lines, and the split of a stretch of whole lines into lines.
namespace LineFormatting {

// Line markers, each a symbol and one space: a bullet, an open box and a ticked box. The bar
// writes the first two; a ticked box counts as a marker when markers are removed.
inline constexpr std::string_view kBullet = "\u2022 ";
inline constexpr std::string_view kOpenBox = "\u2610 ";
inline constexpr std::string_view kTickedBox = "\u2611 ";
inline constexpr std::array<std::string_view, 3> kMarkers{kBullet, kOpenBox, kTickedBox};

// True when the line starts with one or more decimal digits (of any script), a full stop and a
// space, as "12. ".
bool isNumbered(std::string_view line);

// The line without one leading marker or number ("• 1. x" gives "1. x"); the line unchanged when
// it has neither.
std::string stripped(std::string_view line);

// Removes `marker` from every line when each non-empty line already starts with it; otherwise
// puts it before every non-empty line in place of any marker or number it had. Empty lines among
// several stay empty; a lone empty line (the caret on a new line) becomes the marker alone, so
// the item starts there.
std::vector<std::string> prefixLines(const std::vector<std::string>& lines, std::string_view marker);

// Removes the numbers when every non-empty line is numbered; otherwise numbers the non-empty
// lines 1, 2, 3, … in place of any marker or number, running on across empty lines. A lone empty
// line becomes "1. ".
std::vector<std::string> numberLines(const std::vector<std::string>& lines);

// A line that is a list item: the length in bytes of its marker or its number with ". ", and
// what the line after it starts with when Return continues the list (the same bullet, an open box
// after any box, the next number).
struct ListItem {
    std::size_t prefixBytes = 0;
    std::string next;

    friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The list item the line is, or none.
std::optional<ListItem> listItem(std::string_view line);

// A stretch of whole lines taken from a text: its lines without their line feeds, and whether the
// stretch ended with one.
struct Lines {
    std::vector<std::string> lines;
    bool endsWithLineFeed = false;

    friend bool operator==(const Lines&, const Lines&) = default;
};

// Splits at every line feed; a final line feed ends the last line instead of starting an empty
// one. The empty text is one empty line.
Lines splitLines(std::string_view text);

// The lines joined with line feeds, with a final line feed when the stretch had one.
std::string joinLines(const Lines& lines);

} // namespace LineFormatting
} // namespace quillbrook
