/*
 * Trims, searches and measures UTF-8 text with ICU. Trimming and searching step through code
 * points, while counting and cutting share one walk over grapheme boundaries. All positions are
 * byte offsets, so results are cut straight from the input.
 */
#include "core/base/Text.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <memory>

namespace quillbrook {
namespace {

// Decodes the code point at `offset` and advances; malformed bytes read as U+FFFD.
UChar32 nextCodePoint(std::string_view text, std::size_t& offset) {
    UChar32 c = 0;
    auto i = static_cast<int32_t>(offset);
    // Moves past at least one byte even when the bytes are malformed, so loops built on it end.
    // Malformed input sets `c` negative; U+FFFD, returned for it, is not white space and therefore
    // stops trimming.
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, static_cast<int32_t>(text.size()), c);
    offset = static_cast<std::size_t>(i);
    return c < 0 ? 0xFFFD : c;
}

// Same, backwards from `offset`.
UChar32 previousCodePoint(std::string_view text, std::size_t& offset) {
    UChar32 c = 0;
    auto i = static_cast<int32_t>(offset);
    U8_PREV(reinterpret_cast<const uint8_t*>(text.data()), 0, i, c);
    offset = static_cast<std::size_t>(i);
    return c < 0 ? 0xFFFD : c;
}

bool isWhitespaceOrLineBreak(UChar32 c) { return u_isUWhiteSpace(c) != 0; }

// Byte offsets of grapheme boundaries, walked in order; calls `visit(offset)` for each
// boundary after the start until it returns false.
template <typename Visit>
void forEachCharacterBoundary(std::string_view text, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    // Wraps the UTF-8 bytes in place, which makes the iterator's boundaries byte offsets rather
    // than UTF-16 indexes.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status))
        return;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_SUCCESS(status) && it) {
        it->setText(utext, status);
        if (U_SUCCESS(status)) {
            // The start is not visited but the end of the text is, so the number of visits equals
            // the number of characters. Empty text gives no visit.
            for (int32_t boundary = it->next(); boundary != icu::BreakIterator::DONE; boundary = it->next()) {
                if (!visit(static_cast<std::size_t>(boundary)))
                    break;
            }
        }
    }
    utext_close(utext);
}

} // namespace

std::string trimWhitespace(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        if (!isWhitespaceOrLineBreak(nextCodePoint(text, next)))
            break;
        begin = next;
    }
    std::size_t end = text.size();
    // Stopping at `begin` makes text of white space alone come out empty, since `begin` has then
    // reached the end.
    while (end > begin) {
        std::size_t previous = end;
        if (!isWhitespaceOrLineBreak(previousCodePoint(text, previous)))
            break;
        end = previous;
    }
    return std::string(text.substr(begin, end - begin));
}

bool containsWhitespace(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        if (isWhitespaceOrLineBreak(nextCodePoint(text, offset)))
            return true;
    }
    return false;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    forEachCharacterBoundary(text, [&count](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::string characterPrefix(std::string_view text, std::size_t count) {
    if (count == 0)
        return {};
    std::size_t seen = 0;
    // Stays at the full length when the text has fewer than `count` characters.
    std::size_t end = text.size();
    forEachCharacterBoundary(text, [&](std::size_t boundary) {
        // For "e" with a combining acute accent followed by "x" and a count of 1, the first
        // boundary is at byte 3, so letter and accent stay together.
        if (++seen == count) {
            end = boundary;
            return false;
        }
        return true;
    });
    return std::string(text.substr(0, end));
}

} // namespace quillbrook
