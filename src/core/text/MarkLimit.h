#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillbrook {

// A user-perceived character can hold any number of scalars: one letter with thousands of
// combining marks is still one character, which the text engine shapes as one piece, at a cost
// that grows with the square of its length (seconds for a few thousand marks, at every paint).
// Text the panel draws keeps at most `marksPerCharacter` scalars after the first of each
// character. Accented letters, emoji sequences and "zalgo" text (a few dozen marks a letter) stay
// as they are; a name of 40 characters at the limit lays out in a couple of milliseconds.
//
// Names and titles are cut to the limit where they are accepted (typed, imported or read from a
// stored file); an editor's document is cut where it changes (`excess`).
class MarkLimit {
public:
    static constexpr std::size_t marksPerCharacter = 64;
    // A one-line text without a limit of its own (a focus intention; a repository, project or
    // path read from a file) keeps at most this many bytes: a path is never longer, and the text
    // engine measures such a line in milliseconds where a megabyte takes it a second at each paint.
    static constexpr std::size_t lineBytes = 4096;

    // The most UTF-8 bytes a text of `characters` characters within the limit can take: every
    // scalar takes at most four.
    static constexpr std::size_t maxBytes(std::size_t characters) {
        return characters * (marksPerCharacter + 1) * 4;
    }

    // Whether some character of the text holds more than `marksPerCharacter` scalars after its
    // first (a malformed byte counts as one scalar).
    static bool exceeded(std::string_view utf8);

    // The text with every character cut to the limit: of a character past it, its surplus joiners
    // (marks, joiners, prefixes, Hangul vowels and finals; the latest first) are dropped before
    // anything else, and its first scalar always stays, so a cut never takes a letter that follows
    // a run of prefixes, nor the rest of its line. The text itself when nothing is past the limit;
    // otherwise well-formed UTF-8, each malformed sequence one U+FFFD. Cutting what is cut changes
    // nothing.
    static std::string cut(std::string_view utf8);
    // The same, then cut to at most `maxBytes` bytes where a character ends.
    static std::string cut(std::string_view utf8, std::size_t maxBytes);

    // `inserted` cut to the limit as it joins the end of `before` (the text in front of the
    // insertion point, which is kept whole): marks pasted after a character count with the marks
    // the character already has, so repeated pastes cannot pile them up. Only the last character
    // of `before` matters, and only its last `maxBytes(1)` bytes are read.
    static std::string cutInserted(std::string_view before, std::string_view inserted);

    // The stretches of bytes, [from, to) in order, to take out of well-formed `utf8` so that every
    // character keeps the limit: of a character past it, the scalars that came in with a change
    // (those within [changeFrom, changeTo)) go first, the latest first, then its last ones, joiners
    // before any other scalar (as `cut`); its first scalar always stays. So marks typed, pasted or dropped
    // onto a character go before the marks it had, and a deletion joining two characters' marks cuts those
    // that joined. Nothing when no character is past the limit.
    static std::vector<std::pair<std::size_t, std::size_t>>
    excess(std::string_view utf8, std::size_t changeFrom, std::size_t changeTo);
};

} // namespace quillbrook
