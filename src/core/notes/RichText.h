#pragma once

#include "core/notes/TextStyle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// A stretch of text that carries one style: its length in UTF-16 code units and the index of its
// style in the style table.
struct StyleRun {
    std::uint32_t length = 0;
    std::uint32_t style = 0;

    friend bool operator==(const StyleRun&, const StyleRun&) = default;
};

// Text with its attributes: the exact text, a table of styles and runs that cover the text from
// start to end. Run lengths count UTF-16 code units, the positions of the editor's text.
struct RichText {
    std::string text; // UTF-8
    std::vector<TextStyle> styles;
    std::vector<StyleRun> runs;

    // The text with the fallback style over its whole length. Malformed UTF-8 bytes become U+FFFD,
    // as they are shown.
    static RichText plain(std::string_view text);

    // Well-formed UTF-8; every style valid; every run at least one unit long, pointing into the
    // style table and ending between two scalars (never inside a surrogate pair); the runs
    // together exactly as long as the text.
    bool isWellFormed() const;

    // The same text and attributes in one canonical shape: adjacent runs of equal style merged,
    // the style table holding each used style once, in order of first use.
    RichText normalized() const;

    // A well-formed text as a paste puts it after `before` (the text in front of the insertion
    // point): cut to the marks limit as `MarkLimit::cutInserted` cuts it, each kept character in
    // the run it had. The text itself when nothing is cut.
    RichText insertedAfter(std::string_view before) const;

    // The text with its UTF-16 units [from, to) replaced by `piece`, every character keeping its
    // own style, in the normalised shape: what an editor holds after a paste over that range.
    // Positions beyond the text stand for its end.
    RichText replaced(std::size_t from, std::size_t to, const RichText& piece) const;

    // The same text, where each paragraph (a stretch between line feeds) of more than `most` runs
    // takes `style` alone, in the normalised shape. The first paragraph counts `before` runs more
    // and the last `after` more: those of the line the text joins where it is inserted.
    RichText withParagraphRunsAtMost(std::size_t most, std::size_t before, std::size_t after,
                                     const TextStyle& style) const;

    friend bool operator==(const RichText&, const RichText&) = default;
};

} // namespace quillbrook
