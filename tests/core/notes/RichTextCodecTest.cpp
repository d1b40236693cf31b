/*
 * Checks the JSON form in which RichTextCodec stores a RichText: encode normalises a value and
 * refuses malformed ones, and decode accepts only the exact format. Good values are sent through
 * both. For the refusals, blobWith and styleWith build JSON by hand, so that one detail at a time
 * can be made wrong. The last tests cover the limits on styles and blob size, and damaged bytes.
 */
#include "core/notes/RichTextCodec.h"

#include <gtest/gtest.h>

#include <random>

namespace quillbrook {
namespace {

// Between them the three styles use each font role, named and rgba colours, and a family name with
// quotes that JSON must escape. The long alpha fraction shows whether doubles come back exactly.
RichText everyAttribute() {
    TextStyle code;
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    title.weight = 600;
    title.italic = true;
    title.underline = true;
    title.strikethrough = true;
    title.foreground = TextColor::named(NamedColor::purple);
    title.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle pasted;
    pasted.font = FontRole::family;
    pasted.family = "DejaVu \"Serif\"";
    pasted.foreground = TextColor::rgba(0.2, 0.4, 0.6, 1);
    pasted.background = TextColor::rgba(1, 0, 0, 0.123456789);
    // Run lengths count UTF-16 units: 6 for the title with its line feed, 11 up to the space after
    // the slash, and 9 for "pasted ", which has 7, plus the emoji's surrogate pair. Changing the
    // text means counting again, or the value is no longer well formed.
    return {"Title\ncode\t\"x\" / pasted 😀", {title, code, pasted}, {{6, 0}, {11, 1}, {9, 2}}};
}

TEST(RichTextCodecTest, RoundTripsEveryAttribute) {
    const RichText value = everyAttribute();
    ASSERT_TRUE(value.isWellFormed());
    const auto blob = RichTextCodec::encode(value);
    ASSERT_TRUE(blob);
    // rfind with position 0 can match only at the start, so this is a prefix test. In the raw
    // string \n, \t and \" are two characters each, which pins the escapes as written, while the
    // slash and the emoji stay unescaped.
    EXPECT_EQ(
        blob->rfind(R"({"format":"quillbrook.rich-text","version":1,"text":"Title\ncode\t\"x\" / pasted 😀")",
                    0),
        0u)
        << *blob;
    EXPECT_EQ(RichTextCodec::decode(*blob), value);
}

TEST(RichTextCodecTest, EncodesTheNormalisedShapeAndRefusesMalformedValues) {
    const RichText empty{"", {}, {}};
    const auto emptyBlob = RichTextCodec::encode(empty);
    ASSERT_TRUE(emptyBlob);
    EXPECT_FALSE(emptyBlob->empty());
    EXPECT_EQ(RichTextCodec::decode(*emptyBlob), empty);

    // Two equal styles under different indices: normalising joins them into one style and one run
    // of 2.
    const RichText split{"ab", {TextStyle::fallback(), TextStyle::fallback()}, {{1, 0}, {1, 1}}};
    EXPECT_EQ(RichTextCodec::decode(*RichTextCodec::encode(split)), RichText::plain("ab"));

    // The run covers one unit of two here; in the next value the length fits but the text is not
    // valid UTF-8.
    EXPECT_FALSE(RichTextCodec::encode({"ab", {TextStyle::fallback()}, {{1, 0}}}));
    EXPECT_FALSE(RichTextCodec::encode({"a\xff", {TextStyle::fallback()}, {{2, 0}}}));
}

// The smallest style the tests use: family, foreground and background are absent, and it still
// reads.
constexpr const char* kStyle =
    R"({"font":"system","size":13,"weight":400,"italic":false,"underline":false,"strikethrough":false})";

std::string blobWith(std::string_view styles, std::string_view runs, std::string_view text = "ab",
                     std::string_view head = R"("format":"quillbrook.rich-text","version":1)") {
    return "{" + std::string(head) + ",\"text\":\"" + std::string(text) + "\",\"styles\":[" +
           std::string(styles) + "],\"runs\":[" + std::string(runs) + "]}";
}

// Only the first match is replaced, and it must exist: with npos as the position, replace throws
// std::out_of_range. The style's single "}" is its end, so replacing that adds a key, provided the
// new text closes the brace again.
std::string styleWith(std::string_view replace, std::string_view with) {
    std::string style = kStyle;
    const auto at = style.find(replace);
    return style.replace(at, replace.size(), with);
}

TEST(RichTextCodecTest, ReadsOnlyExactlyTheFormat) {
    // The unchanged blob has to read first; otherwise the refusals below could come from the
    // helpers and not from the detail each row changes.
    ASSERT_TRUE(RichTextCodec::decode(blobWith(kStyle, "2,0")));
    ASSERT_TRUE(RichTextCodec::decode(blobWith(styleWith(R"("size":13)", R"("size":12.5)"), "2,0")));
    ASSERT_TRUE(
        RichTextCodec::decode(blobWith(styleWith("}", R"(,"background":{"rgba":[0,0.5,1,0.35]}})"), "2,0")));

    // Several run lists add up to the right length, so a check of the sum alone would let them
    // through: 0 + 2, -1 + 3, and 1 + 1 inside the emoji's pair. 4294967298 is 2^32 + 2 and would
    // wrap to a fitting 2 in 32 bits.
    const struct {
        const char* name;
        std::string blob;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "hello"},
        {"array root", "[]"},
        {"trailing bytes", blobWith(kStyle, "2,0") + " x"},
        {"other format", blobWith(kStyle, "2,0", "ab", R"("format":"bplist00","version":1)")},
        {"newer version", blobWith(kStyle, "2,0", "ab", R"("format":"quillbrook.rich-text","version":2)")},
        {"version as text",
         blobWith(kStyle, "2,0", "ab", R"("format":"quillbrook.rich-text","version":"1")")},
        {"missing version", blobWith(kStyle, "2,0", "ab", R"("format":"quillbrook.rich-text")")},
        {"duplicate key",
         blobWith(kStyle, "2,0", "ab", R"("format":"quillbrook.rich-text","version":1,"version":1)")},
        {"unknown key",
         blobWith(kStyle, "2,0", "ab", R"("format":"quillbrook.rich-text","version":1,"x":0)")},
        {"runs short", blobWith(kStyle, "1,0")},
        {"runs long", blobWith(kStyle, "3,0")},
        {"odd run list", blobWith(kStyle, "2,0,1")},
        {"zero run", blobWith(kStyle, "0,0,2,0")},
        {"negative run", blobWith(kStyle, "-1,0,3,0")},
        {"fractional run", blobWith(kStyle, "2.0,0")},
        {"huge run", blobWith(kStyle, "4294967298,0")},
        {"style index out of range", blobWith(kStyle, "2,1")},
        {"run inside a surrogate pair", blobWith(kStyle, "1,0,1,0", "😀")},
        {"unknown style key", blobWith(styleWith("}", R"(,"shadow":true})"), "2,0")},
        {"missing weight", blobWith(styleWith(R"(,"weight":400)", ""), "2,0")},
        {"fractional weight", blobWith(styleWith(R"("weight":400)", R"("weight":400.5)"), "2,0")},
        {"weight too large", blobWith(styleWith(R"("weight":400)", R"("weight":1001)"), "2,0")},
        {"size too small", blobWith(styleWith(R"("size":13)", R"("size":0)"), "2,0")},
        {"size beyond a double", blobWith(styleWith(R"("size":13)", R"("size":1e999)"), "2,0")},
        {"italic as number", blobWith(styleWith(R"("italic":false)", R"("italic":0)"), "2,0")},
        {"unknown font", blobWith(styleWith(R"("font":"system")", R"("font":"serif")"), "2,0")},
        {"family without name", blobWith(styleWith(R"("font":"system")", R"("font":"family")"), "2,0")},
        {"name without family",
         blobWith(styleWith(R"("font":"system")", R"("font":"system","family":"X")"), "2,0")},
        {"unknown colour name",
         blobWith(styleWith("}", R"(,"foreground":{"name":"teal","alpha":1}})"), "2,0")},
        {"colour without alpha", blobWith(styleWith("}", R"(,"foreground":{"name":"red"}})"), "2,0")},
        {"colour with both forms",
         blobWith(styleWith("}", R"(,"foreground":{"name":"red","alpha":1,"rgba":[0,0,0,1]}})"), "2,0")},
        {"three components", blobWith(styleWith("}", R"(,"foreground":{"rgba":[0,0,0]}})"), "2,0")},
        {"five components", blobWith(styleWith("}", R"(,"foreground":{"rgba":[0,0,0,1,1]}})"), "2,0")},
        {"component above one", blobWith(styleWith("}", R"(,"foreground":{"rgba":[0,2,0,1]}})"), "2,0")},
        {"alpha below zero",
         blobWith(styleWith("}", R"(,"background":{"name":"red","alpha":-0.5}})"), "2,0")},
        {"nested colour", blobWith(styleWith("}", R"(,"background":{"rgba":[[0],0,0,1]}})"), "2,0")},
        {"null field", blobWith(styleWith(R"("italic":false)", R"("italic":null)"), "2,0")},
        {"malformed UTF-8", blobWith(kStyle, "2,0", "a\xff")},
        {"lone surrogate escape", blobWith(kStyle, "1,0", "\\ud800")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(RichTextCodec::decode(c.blob)) << c.name;
}

TEST(RichTextCodecTest, ANulByteMakesABlobUnreadable) {
    const auto blob = RichTextCodec::encode(RichText::plain("x"));
    ASSERT_TRUE(blob);
    EXPECT_TRUE(RichTextCodec::decode(*blob));
    // The reader would stop at the NUL and take what came before it for the whole blob.
    EXPECT_FALSE(RichTextCodec::decode(*blob + std::string(1, '\0') + "xyz"));
    std::string inside = *blob;
    // The match starts at the opening quote of the text's value, so two further on is the place
    // between the x and its closing quote. The NUL lands inside the JSON string.
    inside.insert(inside.find("\"x\"") + 2, 1, '\0');
    EXPECT_FALSE(RichTextCodec::decode(inside));
}

TEST(RichTextCodecTest, NeverWritesMoreStylesThanItReads) {
    // One character in each of kMaximumStyles (+1) distinct sizes.
    const auto distinctStyles = [](std::size_t count) {
        RichText value;
        value.text.assign(count, 'a');
        for (std::size_t i = 0; i < count; ++i) {
            TextStyle style;
            // Sixteenths are exact in binary, so no two sizes round to the same value: index 0
            // gives 1, index 8 gives 1.5. Equal sizes would be merged and the count would fall
            // short of the limit.
            style.pointSize = 1 + static_cast<double>(i) / 16;
            value.styles.push_back(style);
            value.runs.push_back({1, static_cast<std::uint32_t>(i)});
        }
        return value;
    };
    const auto atLimit = RichTextCodec::encode(distinctStyles(RichTextCodec::kMaximumStyles));
    ASSERT_TRUE(atLimit);
    EXPECT_EQ(RichTextCodec::decode(*atLimit)->styles.size(), RichTextCodec::kMaximumStyles);
    EXPECT_FALSE(RichTextCodec::encode(distinctStyles(RichTextCodec::kMaximumStyles + 1)));

    // Equal styles listed many times count once.
    RichText repeated = distinctStyles(3);
    // Neighbouring characters always differ in style, because i % 3 cycles and the first copy
    // follows style 2. The runs therefore cannot merge, and only the style table shrinks, from
    // 50,003 entries to 3.
    for (std::size_t i = 0; i < 50'000; ++i) {
        repeated.styles.push_back(repeated.styles[i % 3]);
        // The style is pushed first, so size() - 1 is the index of the copy just added.
        repeated.runs.push_back({1, static_cast<std::uint32_t>(repeated.styles.size() - 1)});
        repeated.text += 'b';
    }
    const auto blob = RichTextCodec::encode(repeated);
    ASSERT_TRUE(blob);
    EXPECT_EQ(RichTextCodec::decode(*blob)->styles.size(), 3u);
}

TEST(RichTextCodecTest, RefusesOversizedBlobsUnread) {
    std::string big = blobWith(kStyle, "2,0");
    // The spaces go before the closing brace, where JSON allows them, so the blob stays valid and
    // its size is the only reason to refuse it.
    big.insert(big.size() - 1, RichTextCodec::kMaximumBlobBytes, ' ');
    EXPECT_FALSE(RichTextCodec::decode(big));
}

TEST(RichTextCodecTest, RandomAndTruncatedBytesNeverRead) {
    const std::string blob = *RichTextCodec::encode(everyAttribute());
    // The length stays below the full size, so each piece lacks at least the closing brace.
    for (std::size_t length = 0; length < blob.size(); length += 7)
        EXPECT_FALSE(RichTextCodec::decode(blob.substr(0, length))) << length;
    // A fixed seed gives the same 200 changes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string bytes = blob;
        bytes[random() % bytes.size()] = static_cast<char>(random());
        const auto decoded = RichTextCodec::decode(bytes);
        // A changed byte may still leave a readable blob, for instance another letter in the text.
        // Success is therefore allowed, but what is read must be well formed.
        if (decoded) {
            EXPECT_TRUE(decoded->isWellFormed());
        }
    }
}

} // namespace
} // namespace quillbrook
