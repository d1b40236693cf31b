#include "core/notes/RichText.h"

#include "core/text/MarkLimit.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

TextStyle bold() {
    TextStyle style = TextStyle::fallback();
    style.weight = 700;
    return style;
}

TEST(RichTextTest, PlainCarriesTheFallbackOverItsWholeLength) {
    const RichText hello = RichText::plain("héllo 😀");
    ASSERT_EQ(hello.styles.size(), 1u);
    EXPECT_EQ(hello.styles[0].font, FontRole::system);
    EXPECT_EQ(hello.styles[0].pointSize, 13);
    EXPECT_EQ(hello.styles[0].weight, 400);
    EXPECT_EQ(hello.styles[0].foreground, TextColor::named(NamedColor::label));
    EXPECT_EQ(hello.runs, (std::vector<StyleRun>{{8, 0}})); // the emoji takes two UTF-16 units
    EXPECT_TRUE(hello.isWellFormed());

    EXPECT_TRUE(RichText::plain("").runs.empty());
    EXPECT_TRUE(RichText::plain("").isWellFormed());

    const RichText malformed = RichText::plain("a\xff"
                                               "b");
    EXPECT_EQ(malformed.text, "a\xEF\xBF\xBD"
                              "b");
    EXPECT_TRUE(malformed.isWellFormed());
}

TEST(RichTextTest, WellFormedRunsCoverTheTextBetweenScalars) {
    const struct {
        const char* name;
        std::string text;
        std::vector<StyleRun> runs;
        bool wellFormed;
    } cases[] = {
        {"one run", "abc", {{3, 0}}, true},
        {"two runs", "abc", {{1, 1}, {2, 0}}, true},
        {"surrogate pair whole", "a😀b", {{1, 0}, {2, 1}, {1, 0}}, true},
        {"split surrogate pair", "a😀b", {{2, 0}, {2, 1}}, false},
        {"too short", "abc", {{2, 0}}, false},
        {"too long", "abc", {{4, 0}}, false},
        {"extra run", "abc", {{3, 0}, {1, 0}}, false},
        {"zero length", "abc", {{0, 0}, {3, 0}}, false},
        {"style out of range", "abc", {{3, 2}}, false},
        {"runs on empty text", "", {{1, 0}}, false},
        {"malformed text", "a\xff", {{2, 0}}, false},
    };
    for (const auto& c : cases) {
        const RichText rich{c.text, {TextStyle::fallback(), bold()}, c.runs};
        EXPECT_EQ(rich.isWellFormed(), c.wellFormed) << c.name;
    }
}

TEST(RichTextTest, RefusesStylesOutOfRange) {
    const auto refused = [](auto change) {
        TextStyle style = TextStyle::fallback();
        change(style);
        return !RichText{"a", {style}, {{1, 0}}}.isWellFormed();
    };
    EXPECT_TRUE(refused([](TextStyle& s) { s.pointSize = 0.5; }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.pointSize = std::numeric_limits<double>::quiet_NaN(); }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.weight = 0; }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.font = FontRole::family; }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.family = "Serif"; }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.background = TextColor::rgba(1.5, 0, 0, 1); }));
    EXPECT_TRUE(refused([](TextStyle& s) { s.foreground = TextColor::named(NamedColor::red, -0.1); }));
    EXPECT_FALSE(refused([](TextStyle& s) {
        s.font = FontRole::family;
        s.family = "DejaVu Serif";
        s.pointSize = 12.5;
    }));
}

TEST(RichTextTest, NormalizedMergesRunsAndCompactsTheTable) {
    const RichText scattered{
        "abcdef", {bold(), TextStyle::fallback(), bold(), TextStyle()}, {{1, 1}, {1, 1}, {2, 0}, {2, 2}}};
    const RichText shape = scattered.normalized();
    EXPECT_EQ(shape.styles, (std::vector<TextStyle>{TextStyle::fallback(), bold()}));
    EXPECT_EQ(shape.runs, (std::vector<StyleRun>{{2, 0}, {4, 1}}));
    EXPECT_EQ(shape.normalized(), shape);
}

// A paste of highlighted text can give every mark a run of its own: the cut is made over the whole
// text, and each kept character stays in its run.
TEST(RichTextTest, APasteIsCutToTheMarksLimitRunByRun) {
    const std::uint32_t limit = MarkLimit::marksPerCharacter;
    // "ab" plain, "e" bold, then 3,000 marks alternating plain and bold run by run, then "😀z" bold.
    RichText pasted{"abe", {TextStyle::fallback(), bold()}, {{2, 0}, {1, 1}}};
    for (std::uint32_t i = 0; i < 3'000; ++i) {
        pasted.text += "\u0301";
        pasted.runs.push_back({1, i % 2});
    }
    pasted.text += "\U0001F600z";
    pasted.runs.push_back({3, 1});
    ASSERT_TRUE(pasted.isWellFormed());

    const RichText kept = pasted.insertedAfter("");
    EXPECT_EQ(kept.text, "abe" + test::withMarks(limit, "") + "\U0001F600z");
    EXPECT_EQ(kept.styles, pasted.styles);
    std::vector<StyleRun> runs{{2, 0}, {1, 1}};
    for (std::uint32_t i = 0; i < limit; ++i)
        runs.push_back({1, i % 2});
    runs.back().length += 3; // the last kept mark is bold, as what follows it
    EXPECT_EQ(kept.runs, runs);

    // After a letter that has 60 marks, a paste of marks keeps 4 of them.
    const RichText onto = RichText::plain(test::withMarks(10, "") + "x").insertedAfter(test::withMarks(60));
    EXPECT_EQ(onto.text, test::withMarks(4, "") + "x");
    EXPECT_EQ(onto.runs, (std::vector<StyleRun>{{5, 0}}));

    // Within the limit, the paste is itself.
    const RichText ordinary = RichText::plain("cafe\u0301");
    EXPECT_EQ(ordinary.insertedAfter(test::withMarks(10)), ordinary);
}

// What a paste over a range leaves: the characters before and after it keep their styles, the
// piece keeps its own, and equal neighbours merge.
TEST(RichTextTest, ReplacedSplicesTextAndRuns) {
    // "ab😀cd": a and b plain, the emoji (two units) and c bold, d plain.
    const RichText text{"ab\U0001F600cd", {TextStyle::fallback(), bold()}, {{2, 0}, {3, 1}, {1, 0}}};
    const RichText boldX{"x", {bold()}, {{1, 0}}};
    const struct {
        const char* name;
        std::size_t from;
        std::size_t to;
        RichText piece;
        RichText result;
    } cases[] = {
        {"inserted inside a run",
         1,
         1,
         boldX,
         {"axb\U0001F600cd", {TextStyle::fallback(), bold()}, {{1, 0}, {1, 1}, {1, 0}, {3, 1}, {1, 0}}}},
        {"merging with a neighbour of its style",
         2,
         2,
         boldX,
         {"abx\U0001F600cd", {TextStyle::fallback(), bold()}, {{2, 0}, {4, 1}, {1, 0}}}},
        {"over a range across runs",
         1,
         4,
         RichText::plain("yz"),
         {"ayzcd", {TextStyle::fallback(), bold()}, {{3, 0}, {1, 1}, {1, 0}}}},
        {"over everything", 0, 6, boldX, {"x", {bold()}, {{1, 0}}}},
        {"removing, with an empty piece",
         2,
         4,
         RichText::plain(""),
         {"abcd", {TextStyle::fallback(), bold()}, {{2, 0}, {1, 1}, {1, 0}}}},
        {"past the end",
         9,
         12,
         boldX,
         {"ab\U0001F600cdx", {TextStyle::fallback(), bold()}, {{2, 0}, {3, 1}, {1, 0}, {1, 1}}}},
    };
    for (const auto& c : cases) {
        const RichText result = text.replaced(c.from, c.to, c.piece);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_TRUE(result.isWellFormed()) << c.name;
    }
}

// A paragraph of more runs than a paragraph keeps takes one style, counting those of the line it
// joins; the other paragraphs and the line feeds keep theirs.
TEST(RichTextTest, ParagraphsOfTooManyRunsTakeOneStyle) {
    const TextStyle plain = TextStyle();
    // "ab\ncd\nef": the first two paragraphs of two runs each, the last of one.
    const RichText text{
        "ab\ncd\nef", {TextStyle::fallback(), bold()}, {{1, 0}, {2, 1}, {1, 0}, {1, 1}, {3, 0}}};
    const struct {
        const char* name;
        std::size_t most;
        std::size_t before;
        std::size_t after;
        RichText result;
    } cases[] = {
        {"within the limit", 2, 0, 0, text},
        {"two paragraphs over it",
         1,
         0,
         0,
         {"ab\ncd\nef", {plain, bold(), TextStyle::fallback()}, {{2, 0}, {1, 1}, {2, 0}, {3, 2}}}},
        {"the first with the runs before it",
         2,
         1,
         0,
         {"ab\ncd\nef", {plain, bold(), TextStyle::fallback()}, {{2, 0}, {1, 1}, {1, 2}, {1, 1}, {3, 2}}}},
        {"the last with the runs after it",
         1,
         0,
         1,
         {"ab\ncd\nef", {plain, bold(), TextStyle::fallback()}, {{2, 0}, {1, 1}, {2, 0}, {1, 2}, {2, 0}}}},
    };
    for (const auto& c : cases) {
        const RichText result = text.withParagraphRunsAtMost(c.most, c.before, c.after, plain);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_TRUE(result.isWellFormed()) << c.name;
    }
    // One paragraph: both counts join it.
    const RichText line{"abc", {TextStyle::fallback(), bold()}, {{1, 0}, {1, 1}, {1, 0}}};
    EXPECT_EQ(line.withParagraphRunsAtMost(4, 1, 0, plain), line);
    EXPECT_EQ(line.withParagraphRunsAtMost(4, 1, 1, plain), (RichText{"abc", {plain}, {{3, 0}}}));
}

} // namespace
} // namespace quillbrook
