#include "core/tools/JsonTree.h"

#include "core/tools/JsonTextError.h"

#include <gtest/gtest.h>

#include <string>

namespace quillbrook {
namespace {

std::string pretty(std::string_view text) {
    return JsonTree::parse(text, JsonTree::TopLevel::anyValue).write(JsonTree::Layout::pretty);
}

std::string compact(std::string_view text) {
    return JsonTree::parse(text, JsonTree::TopLevel::anyValue).write(JsonTree::Layout::compact);
}

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonTreeTest, WritesBothLayouts) {
    const struct {
        const char* input;
        const char* pretty;
        const char* compact;
    } cases[] = {
        {R"({"name": "app", "ok": true})", "{\n  \"name\" : \"app\",\n  \"ok\" : true\n}",
         R"({"name":"app","ok":true})"},
        {" \n[1, 2]\t ", "[\n  1,\n  2\n]", "[1,2]"},
        {R"({"b":{"y":[],"x":{}},"a":null})",
         "{\n  \"a\" : null,\n  \"b\" : {\n    \"x\" : {},\n    \"y\" : []\n  }\n}",
         R"({"a":null,"b":{"x":{},"y":[]}})"},
        {"42", "42", "42"},
        {R"("a/b")", R"("a/b")", R"("a/b")"},
        {"false", "false", "false"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pretty(c.input), c.pretty) << c.input;
        EXPECT_EQ(compact(c.input), c.compact) << c.input;
    }
}

TEST(JsonTreeTest, SortsKeysByTheirBytesAndKeepsTheLastOfEqualKeys) {
    EXPECT_EQ(compact(R"({"b":1,"a":2,"B":3,"é":4,"a":5})"), R"({"B":3,"a":5,"b":1,"é":4})");
}

TEST(JsonTreeTest, NeverChangesANumber) {
    // Integers past 64 bits, long fractions, exponent forms and the 64-bit edges keep their text.
    const char* const numbers[] = {
        "123456789012345678901234567890",
        "0.1000000000000000000000000001",
        "-0.0",
        "1E+2",
        "2.50",
        "1e-400",
        "18446744073709551615",
        "18446744073709551616",
        "-9223372036854775808",
        "-12",
        "0",
        "-0",
    };
    for (const char* number : numbers)
        EXPECT_EQ(compact(std::string("[") + number + "]"), std::string("[") + number + "]");
}

TEST(JsonTreeTest, EscapesOnlyWhatJsonNeeds) {
    EXPECT_EQ(compact(R"("\u0001\n\t\"\\\/ é \u00e9 😀")"), "\"\\u0001\\n\\t\\\"\\\\/ é é 😀\"");
}

// Each refusal says what is wrong and at which line and column (characters, from 1), never in
// the reader's own words nor with the bytes it read.
TEST(JsonTreeTest, RefusesWhatIsNotStrictJsonSayingWhatAndWhere) {
    using Problem = JsonTextError::Problem;
    using namespace std::string_literals;
    const std::string digits(999'000, '9');
    const struct {
        std::string input;
        Problem problem;
        std::size_t line;
        std::size_t column;
    } cases[] = {
        {"", Problem::endedEarly, 1, 1},
        {"   ", Problem::endedEarly, 1, 4},
        {"[1, ", Problem::endedEarly, 1, 5},
        {"{\"a\": \"open", Problem::endedEarly, 1, 12},
        {"{} x", Problem::textAfterValue, 1, 4},
        {"[1,]", Problem::unexpectedCharacter, 1, 4},
        {"{'a': 1}", Problem::unexpectedCharacter, 1, 2},
        {"// comment\n1", Problem::unexpectedCharacter, 1, 1},
        {"NaN", Problem::unexpectedCharacter, 1, 1},
        {"[1 2]", Problem::unexpectedCharacter, 1, 4},
        // Lines end at a line feed; a character of several bytes is one column.
        {"{\n  \"é\": ]\n}", Problem::unexpectedCharacter, 2, 8},
        {"\"\xff\"", Problem::invalidString, 1, 2},
        {R"("\ud800")", Problem::invalidString, 1, 8},
        {"[\"a\nb\"]", Problem::invalidString, 1, 4},
        // Beyond a double: an error, never null, named where the number starts.
        {"{\"a\": 1e400}", Problem::numberTooLarge, 1, 7},
        {"[\n -1e400]", Problem::numberTooLarge, 2, 2},
        {digits, Problem::numberTooLarge, 1, 1},
        // The reader would stop at a NUL as if the text ended there.
        {"[1]\0xyz"s, Problem::nulCharacter, 1, 4},
        {"\0"s, Problem::nulCharacter, 1, 1},
        {"[\"a\",\n \"b\0\"]"s, Problem::nulCharacter, 2, 4},
        {" " + nested(JsonTree::kMaximumDepth + 1), Problem::nestedTooDeep, 1, JsonTree::kMaximumDepth + 2},
        {"[\"[[\", " + nested(600), Problem::nestedTooDeep, 1, 7 + JsonTree::kMaximumDepth},
        // An unclosed deep text fails the same way instead of exhausting the stack.
        {std::string(500'000, '['), Problem::nestedTooDeep, 1, JsonTree::kMaximumDepth + 1},
    };
    for (const auto& c : cases) {
        const std::string shown = c.input.substr(0, 40);
        try {
            pretty(c.input);
            ADD_FAILURE() << "accepted: " << shown;
        } catch (const JsonTextError& error) {
            EXPECT_EQ(error.problem(), c.problem) << shown;
            EXPECT_EQ(error.line(), c.line) << shown;
            EXPECT_EQ(error.column(), c.column) << shown;
            const std::string message = error.what();
            EXPECT_EQ(message, resolve(error.description(), "en"));
            EXPECT_EQ(message.rfind("Not valid JSON", 0), 0u) << message;
            EXPECT_NE(message.find("line " + std::to_string(c.line) + ", column " + std::to_string(c.column)),
                      std::string::npos)
                << message;
            EXPECT_EQ(message.find("syntax error"), std::string::npos) << message;
            EXPECT_EQ(message.find('\xff'), std::string::npos) << "the reader's echo of the input stays out";
            EXPECT_LT(message.size(), 160u) << "the input is never repeated";
        }
    }
    EXPECT_EQ(compact(R"(["\u0000"])"), R"(["\u0000"])") << "an escaped NUL is text";
    EXPECT_EQ(compact(nested(JsonTree::kMaximumDepth)), nested(JsonTree::kMaximumDepth));
}

TEST(JsonTreeTest, SaysWhatIsWrongInSpanish) {
    try {
        pretty("{\n  \"a\": 1e400\n}");
        ADD_FAILURE();
    } catch (const JsonTextError& error) {
        EXPECT_EQ(resolve(error.description(), "es"),
                  "JSON no válido en la línea 2, columna 8: el número es demasiado grande.");
    }
}

// A writer asked to stop past a length stops within the line that passes it: its work is bounded
// by that length, not by the depth of the nesting times the number of values. What it wrote is
// the opening of the whole text; a text that fits is written whole.
TEST(JsonTreeTest, StopsWritingWithinALinePastTheLengthAsked) {
    std::string deep(JsonTree::kMaximumDepth, '[');
    for (int i = 0; i < 10'000; ++i)
        deep += i == 0 ? "1" : ",1";
    deep += std::string(JsonTree::kMaximumDepth, ']');
    const JsonTree tree = JsonTree::parse(deep, JsonTree::TopLevel::anyValue);
    const std::string whole = tree.write(JsonTree::Layout::pretty);
    ASSERT_GT(whole.size(), 10'000'000u);
    // The longest line: a value at the deepest level.
    const std::size_t line = 2 + 2 * JsonTree::kMaximumDepth + 1;
    for (const std::size_t stop : {std::size_t{0}, std::size_t{1'000}, std::size_t{4'000'000}}) {
        const std::string cut = tree.write(JsonTree::Layout::pretty, stop);
        EXPECT_GT(cut.size(), stop);
        EXPECT_LE(cut.size(), stop + line) << stop;
        EXPECT_EQ(whole.compare(0, cut.size(), cut), 0) << stop;
    }
    EXPECT_EQ(tree.write(JsonTree::Layout::pretty, whole.size()), whole);
    EXPECT_EQ(tree.write(JsonTree::Layout::compact, deep.size()), deep);
}

TEST(JsonTreeTest, ContainerOnlyRefusesFragments) {
    for (const char* fragment : {"1", "\"hi\"", "null", "true"})
        EXPECT_THROW(JsonTree::parse(fragment, JsonTree::TopLevel::containerOnly), DecodingError) << fragment;
    EXPECT_NO_THROW(JsonTree::parse("[]", JsonTree::TopLevel::containerOnly));
    EXPECT_NO_THROW(JsonTree::parse("{}", JsonTree::TopLevel::containerOnly));
}

} // namespace
} // namespace quillbrook
