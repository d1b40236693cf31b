#include "core/text/MarkLimit.h"

#include "core/text/Graphemes.h"
#include "core/text/Utf8.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace quillbrook {
namespace {

using test::withMarks;
using test::zalgo;

constexpr std::size_t kLimit = MarkLimit::marksPerCharacter;

std::string repeated(std::string_view piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string kHangulL = "\u1100"; // a leading consonant: they chain without a mark
const std::string kPrepend = "\u0600"; // joins whatever follows it
const std::string kMan = "\U0001F468";

// The largest number of scalars any character of the text holds.
std::size_t longestCharacter(std::string_view text) {
    std::size_t longest = 0;
    for (const std::string_view character : graphemes(text)) {
        std::size_t scalars = 0;
        forEachScalar(character, [&scalars](std::int32_t, std::string_view) { ++scalars; });
        longest = std::max(longest, scalars);
    }
    return longest;
}

TEST(MarkLimitTest, CutsEveryCharacterToTheLimitAndKeepsOrdinaryText) {
    const struct {
        const char* what;
        std::string text;
        std::string cut;
    } cases[] = {
        {"empty", "", ""},
        {"plain", "Acme", "Acme"},
        {"accents, both forms", "caf\u00E9 cafe\u0301 \u1EC7", "caf\u00E9 cafe\u0301 \u1EC7"},
        {"zalgo", zalgo("Quillbrook", 48), zalgo("Quillbrook", 48)},
        {"emoji sequences",
         "\U0001F468\U0001F3FB\u200D\U0001F469\U0001F3FB\u200D\U0001F467\U0001F3FB\u200D\U0001F466\U0001F3FB"
         "\U0001F1EA\U0001F1F8\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F",
         "\U0001F468\U0001F3FB\u200D\U0001F469\U0001F3FB\u200D\U0001F467\U0001F3FB\u200D\U0001F466\U0001F3FB"
         "\U0001F1EA\U0001F1F8\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"},
        {"line breaks", "a\r\nb\n", "a\r\nb\n"},
        {"at the limit", withMarks(kLimit), withMarks(kLimit)},
        {"one past", withMarks(kLimit + 1) + "x", withMarks(kLimit) + "x"},
        {"3,000 marks", withMarks(3'000), withMarks(kLimit)},
        {"20,000 marks between words", "ab e" + withMarks(20'000, "") + " cd",
         "ab e" + withMarks(kLimit, "") + " cd"},
        {"forty such characters", repeated(withMarks(3'000), 40), repeated(withMarks(kLimit), 40)},
        {"marks without a letter", withMarks(500, "") + "a\n" + withMarks(500, ""),
         withMarks(kLimit + 1, "") + "a\n" + withMarks(kLimit + 1, "")},
        // A character of leading consonants has no joiner but its vowel: they go from its end, and
        // the next syllable, which would join what is left, goes with them.
        {"Hangul jamo", repeated(kHangulL, 300) + "\u1161" + kHangulL + "\u1161 a",
         repeated(kHangulL, kLimit + 1) + " a"},
        // Prefixes join the letter after them: the surplus prefixes go, the letter and the rest of
        // the line stay.
        {"prefix marks", repeated(kPrepend, 300) + "abc\ndef", repeated(kPrepend, kLimit) + "abc\ndef"},
        {"prefix marks before a word", "ab " + repeated(kPrepend, 70) + "hello world",
         "ab " + repeated(kPrepend, kLimit) + "hello world"},
        {"prefix marks at the end of a line", repeated(kPrepend, 70) + "\nx",
         repeated(kPrepend, kLimit + 1) + "\nx"},
        // Its letter may be ASCII: the one scalar of a character that can be.
        {"prefix marks before a letter with marks", repeated(kPrepend, 40) + withMarks(40, "a") + "b",
         repeated(kPrepend, 40) + withMarks(kLimit - 40, "a") + "b"},
        // A chain of joined emoji is one character too: its last joiners go, and the emoji they
        // joined stand alone.
        {"emoji chain", repeated(kMan + "\u200D", 40) + kMan + "!",
         repeated(kMan + "\u200D", 24) + kMan + repeated(kMan, 16) + "!"},
        {"malformed bytes kept while nothing is cut", "a\xFF\xC3\u0301", "a\xFF\xC3\u0301"},
        {"malformed bytes replaced once something is", "\xFF" + withMarks(100, "") + "\xE2\x82",
         "\uFFFD" + withMarks(kLimit, "") + "\uFFFD"},
    };
    for (const auto& c : cases) {
        const std::string cut = MarkLimit::cut(c.text);
        EXPECT_EQ(cut, c.cut) << c.what;
        EXPECT_EQ(MarkLimit::exceeded(c.text), cut != c.text) << c.what;
        EXPECT_FALSE(MarkLimit::exceeded(cut)) << c.what;
        EXPECT_LE(longestCharacter(cut), kLimit + 1) << c.what;
        EXPECT_EQ(MarkLimit::cut(cut), cut) << c.what;
    }
}

// Texts drawn at random from the pieces that build long characters (marks, joiners, prefixes,
// Hangul jamo, regional indicators) and those that end them: whatever the mix, the quick pass
// agrees with the splitter, and a cut text is within the limit and stays as it is.
TEST(MarkLimitTest, RandomTextsAgreeWithTheSplitter) {
    const char* const pieces[] = {"a",          "\u0301",
                                  "\u0301",     "\u0301",
                                  "\u200D",     kPrepend.c_str(),
                                  kMan.c_str(), kHangulL.c_str(),
                                  "\u1161",     "\U0001F1EA",
                                  "\n",         " ",
                                  "\xFF",       "\xCC"};
    std::mt19937 random(65);
    for (int round = 0; round < 3'000; ++round) {
        std::string text;
        const std::size_t length = random() % 400;
        // Long stretches of one piece make the long characters.
        for (std::size_t i = 0; i < length;) {
            // A letter comes alone, as a character's base between prefixes and marks.
            const std::size_t kind = random() % std::size(pieces);
            const char* piece = pieces[kind];
            for (std::size_t times = kind == 0 ? 1 : 1 + random() % 80; times > 0 && i < length; --times, ++i)
                text += piece;
        }
        const bool over = longestCharacter(text) > kLimit + 1;
        ASSERT_EQ(MarkLimit::exceeded(text), over) << round;
        const std::string cut = MarkLimit::cut(text);
        ASSERT_LE(longestCharacter(cut), kLimit + 1) << round;
        ASSERT_EQ(MarkLimit::cut(cut), cut) << round;
        ASSERT_EQ(cut == text, !over) << round;
    }
}

TEST(MarkLimitTest, BoundsTheBytesOfAText) {
    // Forty characters of the widest scalars at the limit.
    const std::string widest = repeated("\U0001D400" + repeated("\U0001D167", kLimit), 40);
    EXPECT_FALSE(MarkLimit::exceeded(widest));
    EXPECT_EQ(widest.size(), MarkLimit::maxBytes(40));
    EXPECT_LE(MarkLimit::cut(repeated("e" + repeated("\U0001D167", 5'000), 40)).size(),
              MarkLimit::maxBytes(40));

    // A line without a limit of its own is cut where a character ends.
    const struct {
        const char* what;
        std::string text;
        std::size_t maxBytes;
        std::string cut;
    } cases[] = {
        {"short", "Ship the beta", MarkLimit::lineBytes, "Ship the beta"},
        {"long", std::string(1'000'000, 'a'), MarkLimit::lineBytes, std::string(MarkLimit::lineBytes, 'a')},
        {"never half a scalar", repeated("\u00E9", 3'000), 4'095, repeated("\u00E9", 2'047)},
        {"never half a character", repeated("e\u0301", 3'000), 4'097, repeated("e\u0301", 1'365)},
        {"marks first", repeated(withMarks(3'000), 3), 1'000, repeated(withMarks(kLimit), 3)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarkLimit::cut(c.text, c.maxBytes), c.cut) << c.what;
}

TEST(MarkLimitTest, AnInsertionCountsTheMarksOfTheCharacterItJoins) {
    const std::string longLine(1'000'000, 'a');
    const struct {
        const char* what;
        std::string before;
        std::string inserted;
        std::string kept;
    } cases[] = {
        {"plain text", "abc", "def", "def"},
        {"at the start", "", withMarks(100), withMarks(kLimit)},
        {"marks onto a letter that has some", withMarks(30), withMarks(kLimit, ""),
         withMarks(kLimit - 30, "")},
        {"marks onto a full letter", "x e" + withMarks(kLimit, ""), withMarks(10, ""), ""},
        {"then text of its own", withMarks(kLimit), withMarks(10, "") + "x" + withMarks(3, ""),
         "x" + withMarks(3, "")},
        {"after a line break", "e\n", withMarks(100, ""), withMarks(kLimit + 1, "")},
        {"onto a stored character past the limit", withMarks(3'000), "\u0301", ""},
        {"at the end of a long line", longLine + withMarks(60), withMarks(10, ""), withMarks(4, "")},
        {"zalgo onto zalgo", zalgo("ab", 30), zalgo("cd", 30), zalgo("cd", 30)},
        {"prefixes before a word", "ab ", repeated(kPrepend, 70) + "hello",
         repeated(kPrepend, kLimit) + "hello"},
    };
    for (const auto& c : cases) {
        const std::string kept = MarkLimit::cutInserted(c.before, c.inserted);
        EXPECT_EQ(kept, c.kept) << c.what;
        EXPECT_LE(longestCharacter(c.before + kept), std::max(kLimit + 1, longestCharacter(c.before)))
            << c.what;
    }
}

// What a change left past the limit goes, the change's own scalars first: the text a document
// holds after an edit, with the edit's stretch of it.
TEST(MarkLimitTest, AChangeLosesItsOwnMarksFirst) {
    const auto apply = [](const std::string& text,
                          const std::vector<std::pair<std::size_t, std::size_t>>& cut) {
        std::string out;
        std::size_t kept = 0;
        for (const auto& [from, to] : cut) {
            out += text.substr(kept, from - kept);
            kept = to;
        }
        return out + text.substr(kept);
    };
    const std::string m64 = withMarks(kLimit, "");
    const struct {
        const char* what;
        std::string before;
        std::string changed;
        std::string after;
        std::string kept;
    } cases[] = {
        {"nothing past the limit", "ab", "c" + withMarks(10, ""), "d", "abc" + withMarks(10, "") + "d"},
        {"marks typed onto a full letter", withMarks(kLimit), "\u0301", " x", withMarks(kLimit) + " x"},
        {"marks in front of a letter's marks", "x", withMarks(kLimit, "y"), m64, "xy" + m64},
        {"marks with no letter, in front of others", "", m64, m64 + "hello",
         withMarks(kLimit + 1, "") + "hello"},
        {"3,000 committed after a letter", "x", withMarks(3'000), "", "x" + withMarks(kLimit)},
        {"a deletion joining two letters' marks", withMarks(40), "", withMarks(40, "") + "z",
         withMarks(kLimit) + "z"},
        {"a letter typed in front of orphan marks", "", "y", withMarks(kLimit + 1, ""),
         withMarks(kLimit, "y")},
        // Qt reports a change as far as it laid the line out anew: the letters in it stay.
        {"prefixes committed before a word, the change reaching the line's end", "ab ",
         repeated(kPrepend, 70) + "hello world", "", "ab " + repeated(kPrepend, kLimit) + "hello world"},
        {"zalgo stays", zalgo("ab", 30), zalgo("cd", 30), zalgo("ef", 30),
         zalgo("ab", 30) + zalgo("cd", 30) + zalgo("ef", 30)},
    };
    for (const auto& c : cases) {
        const std::string text = c.before + c.changed + c.after;
        const auto cut = MarkLimit::excess(text, c.before.size(), c.before.size() + c.changed.size());
        EXPECT_EQ(apply(text, cut), c.kept) << c.what;
    }
    // Whatever the text and the change, what is left keeps the limit and is the text's own scalars.
    const char* const pieces[] = {"a",          "\u0301",         "\u0301", "\u200D",     kPrepend.c_str(),
                                  kMan.c_str(), kHangulL.c_str(), "\u1161", "\U0001F1EA", "\n"};
    std::mt19937 random(71);
    for (int round = 0; round < 2'000; ++round) {
        std::string text;
        for (std::size_t i = 0, length = random() % 300; i < length;) {
            const std::size_t kind = random() % std::size(pieces);
            for (std::size_t times = kind == 0 ? 1 : 1 + random() % 80; times > 0 && i < length; --times, ++i)
                text += pieces[kind];
        }
        // A change somewhere between two scalars.
        std::vector<std::size_t> starts;
        forEachScalar(text, [&](std::int32_t, std::string_view bytes) {
            starts.push_back(static_cast<std::size_t>(bytes.data() - text.data()));
        });
        starts.push_back(text.size());
        std::size_t from = starts[random() % starts.size()];
        std::size_t to = starts[random() % starts.size()];
        if (from > to)
            std::swap(from, to);
        const auto cut = MarkLimit::excess(text, from, to);
        const std::string kept = apply(text, cut);
        ASSERT_FALSE(MarkLimit::exceeded(kept)) << round;
        ASSERT_EQ(cut.empty(), !MarkLimit::exceeded(text)) << round;
        // A letter is the one base of its character, never surplus: none goes, whatever precedes it.
        ASSERT_EQ(std::count(kept.begin(), kept.end(), 'a'), std::count(text.begin(), text.end(), 'a'))
            << round;
        for (const auto& [start, end] : cut)
            ASSERT_TRUE(start < end && end <= text.size() && isValidUtf8(text.substr(start, end - start)))
                << round;
    }
}

} // namespace
} // namespace quillbrook
