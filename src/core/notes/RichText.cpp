/*
 * Builds, checks and edits text whose styles lie in runs beside it. The text is stored in UTF-8
 * but runs and positions count UTF-16 units, so the methods walk the scalars and count 2 units for
 * one above U+FFFF and 1 for any other. They return new values and leave the object as it is. An
 * edit may build repeated styles and split runs freely, since what it builds goes through
 * normalized(), which merges them again.
 */
#include "core/notes/RichText.h"

#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace quillbrook {

RichText RichText::plain(std::string_view text) {
    RichText rich;
    if (isValidUtf8(text)) {
        rich.text = std::string(text);
    } else {
        rich.text.reserve(text.size());
        forEachScalar(text, [&rich](std::int32_t c, std::string_view bytes) {
            rich.text.append(c < 0 ? std::string_view("\xEF\xBF\xBD") : bytes);
        });
    }
    rich.styles.push_back(TextStyle::fallback());
    const std::size_t length = utf16Length(rich.text);
    // Runs are 32-bit; the stores hold at most a few megabytes, so one or more full runs suffice.
    for (std::size_t left = length; left > 0;) {
        const auto piece = static_cast<std::uint32_t>(
            std::min<std::size_t>(left, std::numeric_limits<std::uint32_t>::max()));
        rich.runs.push_back({piece, 0});
        left -= piece;
    }
    return rich;
}

bool RichText::isWellFormed() const {
    if (!isValidUtf8(text))
        return false;
    if (!std::all_of(styles.begin(), styles.end(), [](const TextStyle& style) { return style.isValid(); }))
        return false;
    // Walk the scalars and the runs together: every run must end between two scalars.
    std::size_t runIndex = 0;
    // runEnd is the end of the runs taken so far; a new run is taken only when a scalar needs it.
    // A surrogate pair split by two runs of length 1 fails: the scalar starts at 0 and moves
    // position to 2, past runEnd at 1.
    std::uint64_t runEnd = 0;
    std::uint64_t position = 0;
    for (std::size_t offset = 0; offset < text.size();) {
        // Eight ASCII characters that end before the run does lie in it.
        if (position + 8 <= runEnd && isAsciiWord(text, offset)) {
            offset += 8;
            position += 8;
            continue;
        }
        const Utf8Scalar scalar = scalarAt(text, offset);
        offset += scalar.length;
        while (position >= runEnd) {
            if (runIndex >= runs.size())
                return false;
            const StyleRun& run = runs[runIndex++];
            if (run.length == 0 || run.style >= styles.size())
                return false;
            runEnd += run.length;
        }
        position += scalar.value > 0xFFFF ? 2 : 1;
        if (position > runEnd)
            return false;
    }
    // Fails when runs are left over or the last one reaches past the text; an empty text passes
    // with no runs.
    return runIndex == runs.size() && position == runEnd;
}

RichText RichText::insertedAfter(std::string_view before) const {
    const std::string kept = MarkLimit::cutInserted(before, text);
    // Cutting only removes scalars, so an equal size means nothing was cut.
    if (kept.size() == text.size())
        return *this;
    // The kept scalars are the text's own, in order, less those cut: walk both, and each run keeps
    // the length of its kept scalars.
    RichText out;
    out.text = kept;
    out.styles = styles;
    std::size_t keptOffset = 0;
    std::size_t runIndex = 0;
    std::uint64_t runLeft = runs.empty() ? 0 : runs[0].length;
    std::uint32_t keptInRun = 0;
    const auto closeRun = [&] {
        if (keptInRun > 0)
            out.runs.push_back({keptInRun, runs[runIndex].style});
        keptInRun = 0;
    };
    for (std::size_t offset = 0; offset < text.size();) {
        const Utf8Scalar scalar = scalarAt(text, offset);
        const std::uint32_t units = scalar.value > 0xFFFF ? 2 : 1;
        // Moves to the run that holds this scalar, passing over runs of length 0. The last run is
        // never left, so closeRun() has a valid index.
        while (runLeft == 0 && runIndex + 1 < runs.size()) {
            closeRun();
            runLeft = runs[++runIndex].length;
        }
        // Of equal scalars in a row the earliest count as kept, because each is compared with the
        // next kept one.
        if (keptOffset < kept.size() &&
            kept.compare(keptOffset, scalar.length, text, offset, scalar.length) == 0) {
            keptOffset += scalar.length;
            keptInRun += units;
        }
        // The minimum keeps the unsigned count from wrapping when a run is shorter than the
        // scalar.
        runLeft -= std::min<std::uint64_t>(runLeft, units);
        offset += scalar.length;
    }
    if (!runs.empty())
        closeRun();
    return out.normalized();
}

RichText RichText::normalized() const {
    RichText out;
    out.text = text;
    out.runs.reserve(runs.size());
    // Maps each old style index to its new one; -1 marks a style no run has used yet.
    std::vector<std::int64_t> newIndex(styles.size(), -1);
    std::unordered_map<TextStyle, std::uint32_t, TextStyleHash> indexOfStyle;
    for (const StyleRun& run : runs) {
        if (run.length == 0 || run.style >= styles.size())
            continue;
        std::int64_t& index = newIndex[run.style];
        if (index < 0) {
            // Equal styles listed twice in the table share one entry.
            const auto [found, added] =
                indexOfStyle.try_emplace(styles[run.style], static_cast<std::uint32_t>(out.styles.size()));
            index = found->second;
            if (added)
                out.styles.push_back(styles[run.style]);
        }
        const auto style = static_cast<std::uint32_t>(index);
        // With styles A, A and runs {3,0}, {2,1}, both map to index 0 and merge into {5,0}. Two
        // runs whose sum passes 32 bits stay apart, as plain() writes them for a very long text.
        if (!out.runs.empty() && out.runs.back().style == style &&
            out.runs.back().length <= std::numeric_limits<std::uint32_t>::max() - run.length)
            out.runs.back().length += run.length;
        else
            out.runs.push_back({run.length, style});
    }
    return out;
}

RichText RichText::replaced(std::size_t from, std::size_t to, const RichText& piece) const {
    // A range whose end lies before its start becomes an insertion at `from`.
    to = std::max(from, to);
    // The byte offsets of the two positions: the first scalar that starts at or after each.
    std::size_t units = 0;
    // `units` carries over between the two calls, so the search for `to` goes on from where `from`
    // was found and must come second. Both positions have to lie between scalars: the text is cut
    // at whole scalars, the runs at the exact unit.
    const auto offsetOf = [this, &units](std::size_t offset, std::size_t position) {
        while (offset < text.size() && units < position) {
            if (position - units >= 8 && isAsciiWord(text, offset)) {
                offset += 8;
                units += 8;
                continue;
            }
            const Utf8Scalar scalar = scalarAt(text, offset);
            offset += scalar.length;
            units += scalar.value > 0xFFFF ? 2 : 1;
        }
        return offset;
    };
    const std::size_t fromByte = offsetOf(0, from);
    const std::size_t toByte = offsetOf(fromByte, to);
    RichText out;
    out.text.reserve(fromByte + piece.text.size() + (text.size() - toByte));
    out.text.append(text, 0, fromByte).append(piece.text).append(text, toByte);
    out.styles = styles;
    out.styles.insert(out.styles.end(), piece.styles.begin(), piece.styles.end());
    // The runs of this text clipped to [low, high).
    const auto keep = [&](std::uint64_t low, std::uint64_t high) {
        std::uint64_t start = 0;
        for (const StyleRun& run : runs) {
            const std::uint64_t end = start + run.length;
            const std::uint64_t clippedStart = std::max(start, low);
            const std::uint64_t clippedEnd = std::min(end, high);
            // An index outside this table would name one of the piece's styles in the joined
            // table, so its run is left out here.
            if (clippedEnd > clippedStart && run.style < styles.size())
                out.runs.push_back({static_cast<std::uint32_t>(clippedEnd - clippedStart), run.style});
            start = end;
        }
    };
    keep(0, from);
    // The piece's styles follow this text's in the joined table, so its indices move up: with 3
    // styles here, its style 0 becomes 3.
    for (const StyleRun& run : piece.runs)
        out.runs.push_back({run.length, static_cast<std::uint32_t>(run.style + styles.size())});
    keep(to, std::numeric_limits<std::uint64_t>::max());
    return out.normalized();
}

RichText RichText::withParagraphRunsAtMost(std::size_t most, std::size_t before, std::size_t after,
                                           const TextStyle& style) const {
    // Where each line feed stands, in UTF-16 units: paragraph i ends at breaks[i].
    std::vector<std::uint64_t> breaks;
    std::uint64_t length = 0;
    forEachScalar(text, [&](std::int32_t scalar, std::string_view) {
        if (scalar == '\n')
            breaks.push_back(length);
        length += scalar > 0xFFFF ? 2 : 1;
    });
    const std::size_t paragraphs = breaks.size() + 1;
    // "ab\ncd" has breaks {2} and length 5, so its paragraphs are [0, 2) and [3, 5).
    const auto startOf = [&](std::size_t paragraph) {
        return paragraph == 0 ? 0 : breaks[paragraph - 1] + 1;
    };
    const auto endOf = [&](std::size_t paragraph) {
        return paragraph < breaks.size() ? breaks[paragraph] : length;
    };
    // Each run counts in every paragraph it has characters in (its line feeds are in none).
    std::vector<std::size_t> counts(paragraphs, 0);
    // In a text of one paragraph both numbers go to the same count.
    counts.front() += before;
    counts.back() += after;
    std::uint64_t start = 0;
    std::size_t paragraph = 0;
    for (const StyleRun& run : runs) {
        const std::uint64_t end = start + run.length;
        // Runs come in order, so the first paragraph to look at only moves forward; the inner loop
        // goes on from it for a run that spans several.
        while (paragraph + 1 < paragraphs && startOf(paragraph + 1) <= start)
            ++paragraph;
        for (std::size_t p = paragraph; p < paragraphs && startOf(p) < end; ++p) {
            // Runs count as they are stored: adjacent runs of equal style count separately unless
            // they were merged before.
            if (std::max(start, startOf(p)) < std::min(end, endOf(p)))
                ++counts[p];
        }
        start = end;
    }
    if (std::none_of(counts.begin(), counts.end(), [most](std::size_t count) { return count > most; }))
        return *this;
    RichText out;
    out.text = text;
    out.styles = styles;
    out.styles.push_back(style);
    const auto plain = static_cast<std::uint32_t>(styles.size());
    // Each run cut at the paragraphs' ends: a piece in a paragraph over the limit takes the style,
    // a line feed keeps its run's.
    start = 0;
    paragraph = 0;
    for (const StyleRun& run : runs) {
        const std::uint64_t end = start + run.length;
        while (paragraph + 1 < paragraphs && startOf(paragraph + 1) <= start)
            ++paragraph;
        for (std::size_t p = paragraph; p < paragraphs && startOf(p) < end; ++p) {
            const std::uint64_t from = std::max(start, startOf(p));
            const std::uint64_t to = std::min(end, endOf(p));
            if (from < to)
                out.runs.push_back(
                    {static_cast<std::uint32_t>(to - from), counts[p] > most ? plain : run.style});
            // A line feed lies between the paragraph ranges, so without this its unit would be
            // missing and the runs would fall short of the text.
            if (p < breaks.size() && breaks[p] >= start && breaks[p] < end)
                out.runs.push_back({1, run.style});
        }
        start = end;
    }
    return out.normalized();
}

} // namespace quillbrook
