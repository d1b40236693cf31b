#include "core/integrations/KeyForm.h"

#include "core/text/Graphemes.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quillbrook {

bool containsWhitespaceOrControl(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    if (text.size() != static_cast<std::size_t>(length))
        return true;
    int32_t offset = 0;
    while (offset < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, offset, length, c);
        if (c < 0 || u_isUWhiteSpace(c) || u_charType(c) == U_CONTROL_CHAR)
            return true;
    }
    return false;
}

bool hasKeyForm(std::string_view key, std::initializer_list<std::string_view> prefixes,
                std::size_t minimumLength) {
    bool prefixed = false;
    for (const std::string_view prefix : prefixes)
        prefixed = prefixed || key.starts_with(prefix);
    return prefixed && !containsWhitespaceOrControl(key) && graphemeCount(key) >= minimumLength;
}

} // namespace quillbrook
