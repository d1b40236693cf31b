/*
 * Checks how a note's stored formatting blob is matched with its plain text. decode gets both, and
 * uses the blob only if the text inside it is canonically equivalent to the given one; a missing,
 * unreadable or mismatched blob gives the plain text in the fallback style. The tests make good
 * blobs with encode and compare whole RichText values.
 */
#include "core/notes/NoteFormatting.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

RichText boldHello() {
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    return {"Hello", {bold}, {{5, 0}}};
}

TEST(NoteFormattingTest, WithoutABlobTheTextTakesTheFallback) {
    EXPECT_EQ(NoteFormatting::decode(std::nullopt, "Hello"), RichText::plain("Hello"));
    const RichText empty = NoteFormatting::decode(std::nullopt, "");
    EXPECT_EQ(empty.text, "");
    EXPECT_TRUE(empty.runs.empty());
}

TEST(NoteFormattingTest, ABlobIsUsedOnlyWithItsOwnText) {
    const auto blob = NoteFormatting::encode(boldHello());
    ASSERT_TRUE(blob);
    EXPECT_EQ(NoteFormatting::decode(blob, "Hello"), boldHello());
    for (const char* other : {"Hello!", "Hello\n", "hello", "Hell", "Hello\r", ""})
        EXPECT_EQ(NoteFormatting::decode(blob, other), RichText::plain(other)) << other;
}

TEST(NoteFormattingTest, CanonicallyEquivalentTextsKeepTheBlobsOwnText) {
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    const RichText composed{"\u00e9", {red}, {{1, 0}}};
    const auto blob = NoteFormatting::encode(composed);
    ASSERT_TRUE(blob);
    const RichText shown = NoteFormatting::decode(blob, "e\u0301");
    EXPECT_EQ(shown, composed);
    EXPECT_EQ(shown.text, "\u00e9");

    // Equivalence is canonical only: compatibility forms and malformed bytes are other texts.
    EXPECT_TRUE(NoteFormatting::canonicallyEquivalent("Å", "A\u030a"));
    // The ligature has only a compatibility decomposition to "fi".
    EXPECT_FALSE(NoteFormatting::canonicallyEquivalent("ﬁ", "fi"));
    // Replacing malformed bytes with U+FFFD before comparing would make this pair equal, and the
    // next one too.
    EXPECT_FALSE(NoteFormatting::canonicallyEquivalent("\xff", "\xfe"));
    EXPECT_FALSE(NoteFormatting::canonicallyEquivalent("\xEF\xBF\xBD", "\xff"));
    EXPECT_FALSE(NoteFormatting::canonicallyEquivalent("a\r\nb", "a\nb"));
}

TEST(NoteFormattingTest, UnreadableBlobsTakeTheFallbackSilently) {
    // The three bytes need an explicit length, since a C string would end at the leading NUL. In
    // the JSON object the run names style 0 while the style list is empty.
    const std::string unreadable[] = {
        "",
        std::string("\x00\x01\x02", 3),
        "bplist00\xd4\x01\x02\x03\x04\x05\x06\x07\x0aX$versionY$archiverT$topX$objects", // another archiver
        R"({"format":"quillbrook.rich-text","version":1,"text":"Hello","styles":[],"runs":[5,0]})",
        "\"Hello\"",
    };
    for (const std::string& blob : unreadable)
        EXPECT_EQ(NoteFormatting::decode(blob, "Hello"), RichText::plain("Hello"));
}

} // namespace
} // namespace quillbrook
