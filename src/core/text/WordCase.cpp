#include "core/text/WordCase.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quillbrook {

std::string capitalizedWords(std::string_view utf8) {
    const icu::UnicodeString source =
        icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    icu::UnicodeString result;
    bool wordStart = true;
    for (int32_t index = 0; index < source.length();) {
        const UChar32 scalar = source.char32At(index);
        index += U16_LENGTH(scalar);
        if (u_isUWhiteSpace(scalar)) {
            result.append(scalar);
            wordStart = true;
            continue;
        }
        result.append(wordStart ? u_totitle(scalar) : u_tolower(scalar));
        wordStart = false;
    }
    std::string out;
    result.toUTF8String(out);
    return out;
}

} // namespace quillbrook
