#include "core/text/MarkLimit.h"

#include "core/text/Graphemes.h"
#include "core/text/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <unordered_map>

namespace quillbrook {
namespace mark_limit_detail {

constexpr std::size_t kScalarsPerCharacter = MarkLimit::marksPerCharacter + 1;

// The offset after the first `count` scalars of the text, or its end.
std::size_t afterScalars(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count && offset < text.size(); ++i)
        offset += scalarAt(text, offset).length;
    return offset;
}

bool overLimit(std::string_view character) {
    // Every scalar takes at least one byte.
    return character.size() > kScalarsPerCharacter &&
           afterScalars(character, kScalarsPerCharacter) < character.size();
}

// Whether the text holds enough scalars outside ASCII in a row for a character past the limit:
// ASCII has no mark, joiner or prefix, so such a character holds at most one ASCII scalar (its
// base, after prefixes) among more than `marksPerCharacter` others. A pass over the bytes that
// spares ordinary text the splitter.
bool mayExceed(std::string_view utf8) {
    std::size_t previous = 0; // the scalars outside ASCII before the last lone ASCII byte
    std::size_t current = 0;  // those since
    bool afterAscii = false;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            previous = afterAscii ? 0 : current;
            current = 0;
            afterAscii = true;
            continue;
        }
        afterAscii = false;
        // A leading byte starts a scalar (a stray continuation byte never extends a character).
        if (b >= 0xC0 && previous + ++current >= kScalarsPerCharacter)
            return true;
    }
    return false;
}

int breakClass(std::int32_t scalar) {
    return scalar < 0 ? U_GCB_CONTROL : u_getIntPropertyValue(scalar, UCHAR_GRAPHEME_CLUSTER_BREAK);
}

// Whether the scalar `next` would join `character`, a character at the limit that ends the text so
// far, rather than start one of its own.
bool joins(std::string_view character, std::string_view next) {
    const int nextClass = breakClass(scalarAt(next, 0).value);
    // Marks and joiners join any character but a control, and a control is never at the limit;
    // after a prefix mark, everything but a control joins. The rest the splitter decides.
    if (nextClass == U_GCB_EXTEND || nextClass == U_GCB_ZWJ || nextClass == U_GCB_SPACING_MARK)
        return true;
    const bool nextIsControl = nextClass == U_GCB_CONTROL || nextClass == U_GCB_CR || nextClass == U_GCB_LF;
    std::size_t last = character.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(character[last]) & 0xC0) == 0x80)
        --last;
    if (breakClass(scalarAt(character, last).value) == U_GCB_PREPEND)
        return !nextIsControl;
    std::string both(character);
    both.append(next);
    return !isGraphemeBoundary(both, character.size());
}

// Cuts well-formed text to the limit, never dropping its first `keptBytes` bytes: each character
// past it keeps its first scalars, and what would join it goes. The last resort of `surplus`.
std::string cutFrom(std::string_view text, std::size_t keptBytes) {
    std::string out;
    out.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        const std::string_view rest = text.substr(position);
        // The first character of the rest past the limit: where it starts, what it keeps, its end.
        std::size_t start = 0;
        std::size_t keep = 0;
        std::size_t end = 0;
        bool found = false;
        const bool split = forEachGraphemeEnd(rest, [&](std::size_t boundary) {
            const std::string_view character = rest.substr(start, boundary - start);
            if (overLimit(character)) {
                keep = afterScalars(character, kScalarsPerCharacter);
                const std::size_t at = position + start;
                if (keptBytes > at)
                    keep = std::max(keep, std::min(character.size(), keptBytes - at));
                if (keep < character.size()) {
                    end = boundary;
                    found = true;
                    return false;
                }
            }
            start = boundary;
            return true;
        });
        if (!split || !found) {
            out.append(rest);
            break;
        }
        out.append(rest.substr(0, start + keep));
        // What follows joins the cut character until something starts one of its own; from there
        // the text splits as it would alone.
        // Whether a scalar joins depends on the character and the scalar alone: each is asked once,
        // so a flood of the same few scalars costs no more than they do.
        const std::string_view character = std::string_view(out).substr(out.size() - keep);
        std::unordered_map<std::int32_t, bool> joining;
        std::size_t next = position + end;
        while (next < text.size()) {
            const Utf8Scalar scalar = scalarAt(text, next);
            const auto [known, added] = joining.try_emplace(scalar.value, false);
            if (added)
                known->second = joins(character, text.substr(next, scalar.length));
            if (!known->second)
                break;
            next += scalar.length;
        }
        position = next;
    }
    return out;
}

// Whether the scalar only ever joins a character rather than being its base: a mark, a joiner, a
// prefix, a vowel or final Hangul jamo. Past the limit these go first, so a cut never takes a
// letter that stood after a run of them.
bool isJoiner(std::int32_t scalar) {
    switch (breakClass(scalar)) {
    case U_GCB_EXTEND:
    case U_GCB_ZWJ:
    case U_GCB_SPACING_MARK:
    case U_GCB_PREPEND:
    case U_GCB_V:
    case U_GCB_T:
        return true;
    default:
        return false;
    }
}

// The scalars of well-formed `text` that a cut to the limit drops, true for each such scalar in
// order. Of a character past the limit go, each kind the latest first: the joiners that came with
// the change [changeFrom, changeTo), the other joiners, then any other scalar of the change, then
// any other; never its first scalar, nor one in the first `keptBytes` bytes. Dropping joiners can
// split a character, or join what is left to its neighbour: the text is split again until every
// character keeps the limit (or only kept scalars are left to drop). A character never takes a
// scalar of the line after it, so a cut stays within the characters past the limit.
std::vector<bool> surplus(std::string_view text, std::size_t changeFrom, std::size_t changeTo,
                          std::size_t keptBytes) {
    struct Scalar {
        std::size_t offset;
        std::size_t length;
        bool joiner;
    };
    std::vector<Scalar> scalars;
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Scalar scalar = scalarAt(text, offset);
        scalars.push_back({offset, scalar.length, isJoiner(scalar.value)});
        offset += scalar.length;
    }
    std::vector<bool> dropped(scalars.size(), false);
    // Each round drops at least one scalar; a text needs more than a few only when its kept
    // scalars join in chains, and is then cut as `cutFrom` does.
    for (int round = 0; round < 64; ++round) {
        std::string current;
        current.reserve(text.size());
        std::vector<std::size_t> original; // the index in `scalars` of each scalar of `current`
        std::vector<std::size_t> starts;   // where each scalar of `current` starts
        for (std::size_t i = 0; i < scalars.size(); ++i) {
            if (dropped[i])
                continue;
            starts.push_back(current.size());
            original.push_back(i);
            current.append(text.substr(scalars[i].offset, scalars[i].length));
        }
        starts.push_back(current.size());
        if (!MarkLimit::exceeded(current))
            return dropped;
        bool progress = false;
        std::size_t first = 0; // the first scalar of the character being read, in `current`
        std::size_t start = 0;
        forEachGraphemeEnd(current, [&](std::size_t end) {
            std::size_t last = first;
            while (starts[last] < end)
                ++last;
            const std::string_view character = std::string_view(current).substr(start, end - start);
            if (overLimit(character)) {
                std::size_t over = (last - first) - kScalarsPerCharacter;
                for (int tier = 0; tier < 4 && over > 0; ++tier) {
                    const bool joiners = tier < 2;
                    const bool fromTheChange = tier % 2 == 0;
                    for (std::size_t k = last - 1; k > first && over > 0; --k) {
                        const Scalar& scalar = scalars[original[k]];
                        const bool changed = scalar.offset >= changeFrom && scalar.offset < changeTo;
                        if (dropped[original[k]] || scalar.offset < keptBytes || scalar.joiner != joiners ||
                            changed != fromTheChange)
                            continue;
                        dropped[original[k]] = true;
                        progress = true;
                        --over;
                    }
                }
            }
            first = last;
            start = end;
            return true;
        });
        if (!progress)
            return dropped;
    }
    // Still past the limit: each character keeps its first scalars, and what would join it goes.
    const std::string kept = cutFrom(text, keptBytes);
    std::fill(dropped.begin(), dropped.end(), false);
    std::size_t keptOffset = 0;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        const std::size_t offset = scalars[i].offset;
        const std::size_t length = scalars[i].length;
        if (keptOffset < kept.size() && kept.compare(keptOffset, length, text, offset, length) == 0)
            keptOffset += length;
        else
            dropped[i] = true;
    }
    return dropped;
}

// `text` less the scalars `surplus` drops.
std::string keptOf(std::string_view text, const std::vector<bool>& dropped) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    for (std::size_t offset = 0; offset < text.size(); ++i) {
        const std::size_t length = scalarAt(text, offset).length;
        if (!dropped[i])
            out.append(text.substr(offset, length));
        offset += length;
    }
    return out;
}

// Adds [from, to) to stretches kept in order, joining it to the last one when they touch.
void addStretch(std::vector<std::pair<std::size_t, std::size_t>>& stretches, std::size_t from,
                std::size_t to) {
    if (!stretches.empty() && stretches.back().second == from)
        stretches.back().second = to;
    else
        stretches.emplace_back(from, to);
}

} // namespace mark_limit_detail

bool MarkLimit::exceeded(std::string_view utf8) {
    if (!mark_limit_detail::mayExceed(utf8))
        return false;
    bool over = false;
    std::size_t start = 0;
    forEachGraphemeEnd(utf8, [&](std::size_t end) {
        over = mark_limit_detail::overLimit(utf8.substr(start, end - start));
        start = end;
        return !over;
    });
    return over;
}

std::string MarkLimit::cut(std::string_view utf8) {
    if (!exceeded(utf8))
        return std::string(utf8);
    const std::string valid = validUtf8(utf8);
    return mark_limit_detail::keptOf(valid, mark_limit_detail::surplus(valid, 0, 0, 0));
}

std::string MarkLimit::cut(std::string_view utf8, std::size_t maxBytes) {
    std::string text = cut(utf8);
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    forEachGraphemeEnd(text, [&](std::size_t boundary) {
        if (boundary > maxBytes)
            return false;
        end = boundary;
        return true;
    });
    text.resize(end);
    return text;
}

std::string MarkLimit::cutInserted(std::string_view before, std::string_view inserted) {
    // The last character of `before`, as far as its last `maxBytes(1)` bytes show it.
    std::size_t from = before.size() - std::min(before.size(), maxBytes(1));
    while (from < before.size() && (static_cast<unsigned char>(before[from]) & 0xC0) == 0x80)
        ++from;
    const std::string_view window = before.substr(from);
    std::size_t lastStart = 0;
    forEachGraphemeEnd(window, [&](std::size_t end) {
        if (end < window.size())
            lastStart = end;
        return true;
    });
    std::string joined = validUtf8(window.substr(lastStart));
    const std::size_t kept = joined.size();
    joined.append(inserted);
    if (!exceeded(joined))
        return std::string(inserted);
    joined.resize(kept);
    joined += validUtf8(inserted);
    return mark_limit_detail::keptOf(joined, mark_limit_detail::surplus(joined, kept, joined.size(), kept))
        .substr(kept);
}

std::vector<std::pair<std::size_t, std::size_t>>
MarkLimit::excess(std::string_view utf8, std::size_t changeFrom, std::size_t changeTo) {
    using namespace mark_limit_detail;
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    if (!exceeded(utf8))
        return stretches;
    const std::vector<bool> dropped = surplus(utf8, changeFrom, changeTo, 0);
    std::size_t i = 0;
    for (std::size_t offset = 0; offset < utf8.size(); ++i) {
        const std::size_t length = scalarAt(utf8, offset).length;
        if (dropped[i])
            addStretch(stretches, offset, offset + length);
        offset += length;
    }
    return stretches;
}

} // namespace quillbrook
