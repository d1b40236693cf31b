/*
 * Measures, cuts, trims and compares UTF-8 text by Unicode rules. Counting and prefixes walk ICU's
 * character boundaries with an iterator kept per thread; counting skips it for pure ASCII.
 * Line-break removal and trimming decode one scalar at a time but copy the original bytes, so
 * malformed input they keep is unchanged. Comparison folds both texts to a caseless form. ICU
 * failures in splitting and folding are thrown as std::runtime_error.
 */
#include "core/text/Characters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace quillbrook {
namespace {

// Plain char may be signed; without the cast, bytes from 0x80 up would be negative and pass as
// ASCII.
bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One character break iterator per thread: making one costs far more than using it.
icu::BreakIterator& characterBreakIterator() {
    // If making it throws, the variable stays uninitialised and the thread's next call tries
    // again.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !made)
            throw std::runtime_error("The text library cannot split characters.");
        return made;
    }();
    return *iterator;
}

// Calls `visit(boundary)` for every character boundary after the start, in order, until it
// returns false.
template <typename Visit>
void forEachCharacterBoundary(std::string_view text, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status))
        throw std::runtime_error("The text library cannot read this text.");
    icu::BreakIterator& iterator = characterBreakIterator();
    // The thread's walks share this iterator, so each must set its own text before moving it, and
    // `visit` must not start another walk.
    iterator.setText(&utext, status);
    if (U_FAILURE(status)) {
        utext_close(&utext);
        throw std::runtime_error("The text library cannot read this text.");
    }
    // Starting with next() skips boundary 0, and empty text gives DONE at once. Boundaries are
    // byte offsets, since the UText reads the UTF-8 directly.
    for (int32_t boundary = iterator.next(); boundary != icu::BreakIterator::DONE; boundary = iterator.next()) {
        if (!visit(static_cast<std::size_t>(boundary)))
            break;
    }
    utext_close(&utext);
}

// Decodes the scalar at `offset` and advances it; invalid bytes read as U+FFFD.
char32_t nextScalar(std::string_view text, std::size_t& offset) {
    int32_t index = static_cast<int32_t>(offset);
    UChar32 scalar = 0;
    // Malformed bytes give a negative scalar yet still move the index forward, so loops over a
    // text end. The offset must be below the size.
    U8_NEXT(text.data(), index, static_cast<int32_t>(text.size()), scalar);
    offset = static_cast<std::size_t>(index);
    return scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar);
}

// Reads the scalar that ends just before `end` and moves `end` to its start; `end` must be above
// 0.
char32_t previousScalar(std::string_view text, std::size_t& end) {
    int32_t index = static_cast<int32_t>(end);
    UChar32 scalar = 0;
    U8_PREV(text.data(), 0, index, scalar);
    end = static_cast<std::size_t>(index);
    return scalar < 0 ? U'\uFFFD' : static_cast<char32_t>(scalar);
}

template <typename ShouldTrim>
std::string trimmingScalars(std::string_view text, ShouldTrim shouldTrim) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!shouldTrim(nextScalar(text, next)))
            break;
        start = next;
    }
    std::size_t end = text.size();
    // When everything was trimmed, start already equals the size, so this loop does not run and
    // the result is empty. For "  a " start is 2 and end goes from 4 to 3.
    while (end > start) {
        std::size_t previous = end;
        if (!shouldTrim(previousScalar(text, previous)))
            break;
        end = previous;
    }
    return std::string(text.substr(start, end - start));
}

bool isWhiteSpaceScalar(char32_t scalar) { return u_isUWhiteSpace(static_cast<UChar32>(scalar)); }

// Caseless form: NFC, case folding (Turkic rules for Turkish and Azerbaijani), NFC again.
// Composing first keeps a capital dotted I whole, so Turkish folds it to a plain i.
icu::UnicodeString caselessForm(std::string_view text, const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        throw std::runtime_error("The text library cannot normalise text.");
    const std::string_view language = locale.getLanguage();
    const uint32_t options = language == "tr" || language == "az" ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    icu::UnicodeString folded = nfc->normalize(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))), status);
    folded.foldCase(options);
    // Folding can leave text uncomposed, hence the second pass. ICU does nothing once status holds
    // a failure, so the check below covers both passes.
    icu::UnicodeString composed = nfc->normalize(folded, status);
    if (U_FAILURE(status))
        throw std::runtime_error("The text library cannot normalise text.");
    return composed;
}

} // namespace

std::size_t characterCount(std::string_view text) {
    if (isAsciiText(text)) {
        // In ASCII only a carriage return followed by a line feed joins two bytes into one character.
        std::size_t count = text.size();
        // "a\r\nb" has 4 bytes and counts as 3.
        for (std::size_t i = 1; i < text.size(); ++i) {
            if (text[i - 1] == '\r' && text[i] == '\n')
                --count;
        }
        return count;
    }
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
    if (text.size() <= count)
        return std::string(text); // every character has at least one byte
    std::size_t end = text.size();
    std::size_t seen = 0;
    // Stops at the end of the last wanted character; a text with fewer keeps end at its size. For
    // "e", a combining accent and "x" (4 bytes) with count 1, the first boundary is 3. A count of
    // 0 has to return earlier, since seen is already 1 at the first test.
    forEachCharacterBoundary(text, [&](std::size_t boundary) {
        if (++seen < count)
            return true;
        end = boundary;
        return false;
    });
    return std::string(text.substr(0, end));
}

bool isLineBreakScalar(char32_t scalar) {
    return (scalar >= 0x0A && scalar <= 0x0D) || scalar == 0x85 || scalar == 0x2028 || scalar == 0x2029;
}

bool containsLineBreak(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (isLineBreakScalar(nextScalar(text, offset)))
            return true;
    }
    return false;
}

std::string removingLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t start = offset;
        if (!isLineBreakScalar(nextScalar(text, offset)))
            result.append(text.substr(start, offset - start));
    }
    return result;
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) { return trimmingScalars(text, isWhiteSpaceScalar); }

std::string trimmingWhitespace(std::string_view text) {
    // A line break stops the trimming: " \n a" loses only its first space.
    return trimmingScalars(text, [](char32_t scalar) { return isWhiteSpaceScalar(scalar) && !isLineBreakScalar(scalar); });
}

bool equalIgnoringCase(std::string_view a, std::string_view b, const std::string& localeId) {
    const icu::Locale locale = localeId.empty() ? icu::Locale::getDefault() : icu::Locale(localeId.c_str());
    return caselessForm(a, locale) == caselessForm(b, locale);
}

} // namespace quillbrook
