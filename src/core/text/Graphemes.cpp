#include "core/text/Graphemes.h"

#include "core/text/Utf8.h"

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

// The characters of a text split by the text library; one a byte when it cannot split it.
std::size_t splitCount(std::string_view utf8) {
    std::size_t count = 0;
    const bool split = forEachGraphemeEnd(utf8, [&count](std::size_t) {
        ++count;
        return true;
    });
    return split ? count : utf8.size();
}

// How a scalar takes part in the rules that join scalars into one character. A `single` scalar
// (Latin, Greek, Cyrillic and CJK letters, digits, punctuation and spaces) has no property that
// joins it to a neighbour, and a `control` one (a control character, a line feed, a carriage
// return) none but a carriage return's with the line feed after it; every other scalar may join
// (marks, joiners, emoji, regional indicators, Hangul jamo, prepended and spacing marks, the
// scripts that use them) or is malformed, and is left to the text library.
enum class Joining { single, control, other };

Joining joiningOf(std::int32_t scalar) {
    if (scalar < 0)
        return Joining::other;
    if (scalar < 0x20 || (scalar >= 0x7F && scalar <= 0x9F))
        return Joining::control;
    if (scalar < 0x7F)
        return Joining::single;
    // Latin-1 and the Latin extensions before the combining marks, less the two pictographs
    // (copyright and registered) an emoji sequence may start with.
    if (scalar >= 0xA0 && scalar <= 0x2FF)
        return scalar == 0xA9 || scalar == 0xAE ? Joining::other : Joining::single;
    // Greek and Cyrillic, less the Cyrillic combining marks.
    if ((scalar >= 0x370 && scalar <= 0x482) || (scalar >= 0x48A && scalar <= 0x52F))
        return Joining::single;
    // The unified CJK ideographs.
    if (scalar >= 0x4E00 && scalar <= 0x9FFF)
        return Joining::single;
    return Joining::other;
}

} // namespace graphemes_detail

std::size_t graphemeCount(std::string_view utf8) {
    using namespace graphemes_detail;
    if (isAsciiOnly(utf8)) {
        // In ASCII only a carriage return followed by a line feed makes one character of two bytes.
        std::size_t count = utf8.size();
        for (std::size_t i = 1; i < utf8.size(); ++i) {
            if (utf8[i - 1] == '\r' && utf8[i] == '\n')
                --count;
        }
        return count;
    }
    // Two neighbours neither of which may join (a carriage return and its line feed aside) always
    // stand in different characters, and no rule of the text library looks across them: the text
    // is split there, and only the pieces holding a scalar that may join are given to the library.
    // A piece without one is a single scalar, or a carriage return with its line feed.
    std::size_t count = 0;
    std::size_t pieceStart = 0;
    bool pieceJoins = false;
    std::int32_t previous = 0;
    Joining previousJoining = Joining::other;
    for (std::size_t offset = 0; offset < utf8.size();) {
        const Utf8Scalar scalar = scalarAt(utf8, offset);
        const Joining joining = joiningOf(scalar.value);
        if (offset > 0 && previousJoining != Joining::other && joining != Joining::other &&
            !(previous == '\r' && scalar.value == '\n')) {
            count += pieceJoins ? splitCount(utf8.substr(pieceStart, offset - pieceStart)) : 1;
            pieceStart = offset;
            pieceJoins = false;
        }
        pieceJoins |= joining == Joining::other;
        previous = scalar.value;
        previousJoining = joining;
        offset += scalar.length;
    }
    if (pieceStart < utf8.size())
        count += pieceJoins ? splitCount(utf8.substr(pieceStart)) : 1;
    return count;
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
