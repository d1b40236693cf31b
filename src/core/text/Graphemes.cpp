#include "core/text/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace quillbrook {
namespace graphemes_detail {

bool isAsciiOnly(std::string_view utf8) {
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One character break iterator per thread: making one costs far more than using it, and a
// workspace file measures tens of thousands of texts.
icu::BreakIterator* characterBreaks() {
    thread_local std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return breaks.get();
}

// Calls `visit(end)` with the end offset of each character in order while it returns true.
// False when the text library cannot split the text.
template <typename Visit> bool forEachGraphemeEnd(std::string_view utf8, Visit visit) {
    icu::BreakIterator* breaks = characterBreaks();
    if (breaks == nullptr)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    breaks->setText(&text, status);
    if (U_SUCCESS(status)) {
        // Boundaries of a UTF-8 UText are byte offsets.
        for (int32_t boundary = breaks->next(); boundary != icu::BreakIterator::DONE;
             boundary = breaks->next()) {
            if (!visit(static_cast<std::size_t>(boundary)))
                break;
        }
    }
    utext_close(&text);
    return U_SUCCESS(status);
}

} // namespace graphemes_detail

std::size_t graphemeCount(std::string_view utf8) {
    if (graphemes_detail::isAsciiOnly(utf8)) {
        // In ASCII only a carriage return followed by a line feed makes one character of two bytes.
        std::size_t count = utf8.size();
        for (std::size_t i = 1; i < utf8.size(); ++i) {
            if (utf8[i - 1] == '\r' && utf8[i] == '\n')
                --count;
        }
        return count;
    }
    std::size_t count = 0;
    const bool split = graphemes_detail::forEachGraphemeEnd(utf8, [&count](std::size_t) {
        ++count;
        return true;
    });
    return split ? count : utf8.size();
}

std::string graphemePrefix(std::string_view utf8, std::size_t count) {
    if (count == 0)
        return {};
    if (utf8.size() <= count)
        return std::string(utf8); // every character takes at least one byte
    std::size_t end = utf8.size();
    std::size_t seen = 0;
    graphemes_detail::forEachGraphemeEnd(utf8, [&](std::size_t boundary) {
        if (++seen < count)
            return true;
        end = boundary;
        return false;
    });
    return std::string(utf8.substr(0, end));
}

std::vector<std::string_view> graphemes(std::string_view utf8) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    const bool split = graphemes_detail::forEachGraphemeEnd(utf8, [&](std::size_t boundary) {
        characters.push_back(utf8.substr(start, boundary - start));
        start = boundary;
        return true;
    });
    if (!split) {
        characters.clear();
        for (std::size_t i = 0; i < utf8.size(); ++i)
            characters.push_back(utf8.substr(i, 1));
    }
    return characters;
}

bool forEachGraphemeEnd(std::string_view utf8, const std::function<bool(std::size_t end)>& visit) {
    return graphemes_detail::forEachGraphemeEnd(utf8, visit);
}

bool isGraphemeBoundary(std::string_view utf8, std::size_t offset) {
    if (offset == 0 || offset >= utf8.size())
        return true;
    bool boundary = false;
    graphemes_detail::forEachGraphemeEnd(utf8, [&](std::size_t end) {
        boundary = end == offset;
        return end < offset;
    });
    return boundary;
}

} // namespace quillbrook
