/*
 * Recognises, adds and removes list prefixes at the start of lines, working on plain UTF-8 strings
 * without any state. A stretch of text can go through splitLines(), then prefixLines() or
 * numberLines(), and back through joinLines(), which restores the final line feed from the flag.
 * Both line commands toggle: they first test whether the whole stretch has the prefix, then
 * rebuild the lines from stripped(). What counts as a number is decided in numberPrefixLength()
 * alone, so isNumbered(), stripped() and listItem() agree on it.
 */
#include "core/notes/LineFormatting.h"

#include "core/text/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillbrook::LineFormatting {
namespace line_formatting_detail {

// The length in bytes of the line's leading number with its ". ", or 0 when it has none.
std::size_t numberPrefixLength(std::string_view line) {
    std::size_t offset = 0;
    bool digits = false;
    while (offset < line.size()) {
        const Utf8Scalar scalar = scalarAt(line, offset);
        if (scalar.value < 0 || u_charType(scalar.value) != U_DECIMAL_DIGIT_NUMBER)
            break;
        digits = true;
        offset += scalar.length;
    }
    // The offset is at most the line's size here, so substr() cannot throw; a line that ends right
    // after its digits gives a shorter piece and fails the comparison.
    if (!digits || line.substr(offset, 2) != ". ")
        return 0;
    return offset + 2;
}

} // namespace line_formatting_detail

bool isNumbered(std::string_view line) {
    return line_formatting_detail::numberPrefixLength(line) > 0;
}

std::optional<ListItem> listItem(std::string_view line) {
    if (line.starts_with(kBullet))
        return ListItem{kBullet.size(), std::string(kBullet)};
    // Both boxes are three UTF-8 bytes and a space, so the open box's size fits a ticked line too.
    if (line.starts_with(kOpenBox) || line.starts_with(kTickedBox))
        return ListItem{kOpenBox.size(), std::string(kOpenBox)};
    const std::size_t prefix = line_formatting_detail::numberPrefixLength(line);
    if (prefix == 0)
        return std::nullopt;
    // The number's value, whatever script its digits are written in; one too large to count on
    // is written again as it stands.
    std::uint64_t value = 0;
    bool fits = true;
    // The last two bytes of the prefix are the ". ", so only digits are read: "12. " has a prefix
    // of 4 and the loop takes offsets 0 and 1.
    for (std::size_t offset = 0; offset + 2 < prefix;) {
        const Utf8Scalar scalar = scalarAt(line, offset);
        const auto digit = static_cast<std::uint64_t>(u_charDigitValue(scalar.value));
        // Leaves room for the digit and for the + 1 below, so neither step can wrap round.
        if (value > (std::numeric_limits<std::uint64_t>::max() - 1 - digit) / 10) {
            fits = false;
            break;
        }
        value = value * 10 + digit;
        offset += scalar.length;
    }
    return ListItem{prefix, fits ? std::to_string(value + 1) + ". " : std::string(line.substr(0, prefix))};
}

std::string stripped(std::string_view line) {
    for (const std::string_view marker : kMarkers) {
        if (line.starts_with(marker))
            return std::string(line.substr(marker.size()));
    }
    return std::string(line.substr(line_formatting_detail::numberPrefixLength(line)));
}

std::vector<std::string> prefixLines(const std::vector<std::string>& lines, std::string_view marker) {
    if (lines.size() == 1 && lines.front().empty())
        return {std::string(marker)};
    // A ticked line does not start with the open box, so asking for boxes on it writes it again
    // unticked instead of removing the box.
    const bool marked = std::all_of(lines.begin(), lines.end(), [marker](const std::string& line) {
        return line.empty() || line.starts_with(marker);
    });
    std::vector<std::string> out;
    out.reserve(lines.size());
    for (const std::string& line : lines) {
        if (line.empty())
            out.emplace_back();
        else if (marked)
            out.push_back(stripped(line));
        else
            out.push_back(std::string(marker) + stripped(line));
    }
    return out;
}

std::vector<std::string> numberLines(const std::vector<std::string>& lines) {
    if (lines.size() == 1 && lines.front().empty())
        return {"1. "};
    const bool numbered = std::all_of(
        lines.begin(), lines.end(), [](const std::string& line) { return line.empty() || isNumbered(line); });
    std::vector<std::string> out;
    out.reserve(lines.size());
    // Counts only the lines that get a number: "a", "", "b" becomes "1. a", "", "2. b".
    std::size_t counter = 0;
    for (const std::string& line : lines) {
        if (line.empty())
            out.emplace_back();
        else if (numbered)
            out.push_back(stripped(line));
        else
            out.push_back(std::to_string(++counter) + ". " + stripped(line));
    }
    return out;
}

Lines splitLines(std::string_view text) {
    Lines out;
    out.endsWithLineFeed = text.ends_with('\n');
    if (out.endsWithLineFeed)
        text.remove_suffix(1);
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find('\n', start);
        // "a\n\nb" gives "a", "", "b"; a text of one line feed was cut to nothing above and gives
        // one empty line.
        out.lines.emplace_back(
            text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    return out;
}

std::string joinLines(const Lines& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += lines.lines[i];
    }
    if (lines.endsWithLineFeed)
        out += '\n';
    return out;
}

} // namespace quillbrook::LineFormatting
