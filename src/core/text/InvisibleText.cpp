/*
 * Decides which characters of a text leave a mark on screen, using ICU's character properties. Two
 * tests on single scalars, one for those that take no room and one for blanks, serve both a scan
 * that stops at the first visible character and a copy stripped of what cannot be seen.
 */
#include "core/text/InvisibleText.h"

#include "core/text/Utf8.h"

#include <unicode/uchar.h>

namespace quillbrook {
namespace invisible_text_detail {

constexpr char32_t kBraillePatternBlank = 0x2800;

} // namespace invisible_text_detail

bool isDefaultIgnorable(char32_t scalar) {
    return u_hasBinaryProperty(static_cast<UChar32>(scalar), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool isBlank(char32_t scalar) {
    const auto c = static_cast<UChar32>(scalar);
    // The blank Braille pattern is tested by hand because Unicode classes it as a symbol, not as
    // white space.
    return u_isUWhiteSpace(c) || u_charType(c) == U_CONTROL_CHAR ||
           scalar == invisible_text_detail::kBraillePatternBlank;
}

bool hasVisibleCharacter(std::string_view utf8) {
    // Most names show their first character: the scan ends there.
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Utf8Scalar scalar = scalarAt(utf8, offset);
        if (scalar.value < 0 || !(isDefaultIgnorable(static_cast<char32_t>(scalar.value)) ||
                                  isBlank(static_cast<char32_t>(scalar.value))))
            return true;
        offset += scalar.length;
    }
    return false;
}

std::string visibleForm(std::string_view utf8) {
    std::string kept;
    kept.reserve(utf8.size());
    // Where the kept text ends without its trailing blanks.
    std::size_t drawnEnd = 0;
    forEachScalar(utf8, [&](std::int32_t c, std::string_view bytes) {
        if (c >= 0 && isDefaultIgnorable(static_cast<char32_t>(c)))
            return;
        const bool blank = c >= 0 && isBlank(static_cast<char32_t>(c));
        // Ignorable scalars were dropped above, so a blank after a leading U+200B still counts as
        // leading.
        if (blank && kept.empty())
            return;
        kept.append(bytes);
        if (!blank)
            drawnEnd = kept.size();
    });
    // Cuts the trailing blanks: " a b " is kept as "a b " with `drawnEnd` at 3, leaving "a b". A
    // text of blanks alone ends empty.
    kept.resize(drawnEnd);
    return kept;
}

} // namespace quillbrook
