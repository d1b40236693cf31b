#include "core/text/Whitespace.h"

#include "core/text/BidiIsolation.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quillbrook {
namespace whitespace_detail {

// ICU's U8_PREV casts in C style inside the macro; the warning is silenced for this one helper.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
inline UChar32 previousScalar(const uint8_t* bytes, int32_t start, int32_t& offset) {
    UChar32 c = 0;
    U8_PREV(bytes, start, offset, c);
    return c;
}
#pragma GCC diagnostic pop

// Trims scalars for which `trims` holds from both ends; malformed bytes are never trimmed.
template <typename Predicate> std::string trimScalars(std::string_view utf8, Predicate trims) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    int32_t begin = 0;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0 || !trims(c))
            break;
        begin = next;
    }
    int32_t end = length;
    while (end > begin) {
        int32_t previous = end;
        const UChar32 c = previousScalar(bytes, begin, previous);
        if (c < 0 || !trims(c))
            break;
        end = previous;
    }
    return std::string(utf8.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

// A control character (C0 but the tab, DEL, C1) has no face of its own and cuts a C string short
// where the text becomes one: shown, it is U+FFFD.
std::string visibleControls(std::string_view utf8) {
    std::string visible;
    visible.reserve(utf8.size());
    forEachScalar(utf8, [&visible](std::int32_t c, std::string_view bytes) {
        const bool control = (c >= 0 && c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F);
        visible.append(control ? std::string_view("\uFFFD") : bytes);
    });
    return visible;
}

} // namespace whitespace_detail

std::string trimWhitespace(std::string_view utf8) {
    return whitespace_detail::trimScalars(utf8, [](UChar32 c) { return u_isUWhiteSpace(c) != 0; });
}

std::string trimSpacesAndTabs(std::string_view utf8) {
    return whitespace_detail::trimScalars(
        utf8, [](UChar32 c) { return u_isUWhiteSpace(c) && !isLineBreakScalar(static_cast<char32_t>(c)); });
}

bool containsWhitespace(std::string_view utf8) {
    bool found = false;
    forEachScalar(utf8, [&found](std::int32_t c, std::string_view) {
        found = found || (c >= 0 && u_isUWhiteSpace(c));
    });
    return found;
}

bool isLineBreakScalar(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

bool containsLineBreak(std::string_view utf8) {
    bool found = false;
    forEachScalar(utf8, [&found](std::int32_t c, std::string_view) {
        found = found || (c >= 0 && isLineBreakScalar(static_cast<char32_t>(c)));
    });
    return found;
}

std::string removeLineBreaks(std::string_view utf8) {
    const std::string valid = validUtf8(utf8);
    const std::string_view text = valid;
    std::string kept;
    kept.reserve(text.size());
    forEachScalar(text, [&](std::int32_t c, std::string_view bytes) {
        if (c < 0 || !isLineBreakScalar(static_cast<char32_t>(c)))
            kept.append(bytes);
    });
    return kept;
}

bool isOneLine(std::string_view utf8) {
    return isValidUtf8(utf8) && !containsLineBreak(utf8);
}

std::string firstLineExcerpt(std::string_view utf8, std::size_t maxCharacters) {
    std::size_t start = 0;
    std::size_t offset = 0;
    std::string_view piece;
    while (offset < utf8.size()) {
        const Utf8Scalar scalar = scalarAt(utf8, offset);
        if (scalar.value >= 0 && isLineBreakScalar(static_cast<char32_t>(scalar.value))) {
            if (offset > start) {
                piece = utf8.substr(start, offset - start);
                break;
            }
            start = offset + scalar.length;
        }
        offset += scalar.length;
    }
    if (piece.empty() && start < utf8.size())
        piece = utf8.substr(start);
    const std::string trimmed = whitespace_detail::visibleControls(trimSpacesAndTabs(piece));
    std::string_view line = trimmed;
    // One character can hold any number of combining marks: the bytes are bounded too, cut where a
    // scalar starts, so what is measured and drawn stays small whatever the text holds.
    const std::size_t maxBytes = maxCharacters * kExcerptBytesPerCharacter;
    if (line.size() > maxBytes) {
        std::size_t cut = 0;
        while (cut < line.size()) {
            const std::size_t next = cut + scalarAt(line, cut).length;
            if (next > maxBytes)
                break;
            cut = next;
        }
        line = line.substr(0, cut);
    }
    // What is left is small; a character in it still keeps no more marks than the limit, and its
    // direction stays its own beside whatever it is shown with.
    return bidiIsolated(graphemePrefix(MarkLimit::cut(line), maxCharacters));
}

} // namespace quillbrook
