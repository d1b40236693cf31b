#include "core/tools/JsonTree.h"

#include "core/json/StrictJson.h"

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

TEST(JsonTreeTest, RefusesWhatIsNotStrictJson) {
    const std::string cases[] = {
        "",
        "   ",
        "{} x",
        "[1,]",
        "{'a': 1}",
        "// comment\n1",
        "NaN",
        "1e400", // beyond a double: an error, never null
        "-1e400",
        "\"\xff\"",    // malformed UTF-8
        R"("\ud800")", // a lone surrogate
        "[1 2]",
    };
    for (const std::string& text : cases) {
        try {
            pretty(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const DecodingError& error) {
            const std::string message = error.what();
            EXPECT_EQ(message.rfind("The text is not valid JSON: ", 0), 0u) << message;
            EXPECT_EQ(message.find("[json.exception"), std::string::npos) << message;
            EXPECT_EQ(message.find('\xff'), std::string::npos) << "the reader's echo of the input stays out";
        }
    }
}

TEST(JsonTreeTest, ANulByteIsAnErrorWhereverItStands) {
    // The reader stops at a NUL as if the text ended there; what follows must not be dropped.
    using namespace std::string_literals;
    for (const std::string& text : {"[1]\0xyz"s, "\0"s, "[1,\0 2]"s, "\"a\0b\""s, "1\0"s}) {
        try {
            compact(text);
            ADD_FAILURE() << "accepted a NUL at " << text.find('\0');
        } catch (const DecodingError& error) {
            EXPECT_EQ(std::string(error.what()), "The text is not valid JSON: it holds a NUL character.");
        }
    }
    EXPECT_EQ(compact(R"(["\u0000"])"), R"(["\u0000"])") << "an escaped NUL is text";
}

TEST(JsonTreeTest, AnOverflowingNumberIsNamedWithoutRepeatingIt) {
    const std::string digits(999'000, '9');
    for (const std::string& text : {digits, "[-" + digits + "]", std::string("1e400")}) {
        try {
            compact(text);
            ADD_FAILURE() << text.size();
        } catch (const DecodingError& error) {
            EXPECT_EQ(std::string(error.what()), "The text is not valid JSON: a number is too large.");
        }
    }
}

TEST(JsonTreeTest, CapsTheDepthWithTheReadersError) {
    EXPECT_EQ(compact(nested(JsonTree::kMaximumDepth)), nested(JsonTree::kMaximumDepth));
    for (const std::size_t depth : {JsonTree::kMaximumDepth + 1, std::size_t{300'000}}) {
        try {
            pretty(nested(depth));
            ADD_FAILURE() << depth;
        } catch (const DecodingError& error) {
            EXPECT_NE(std::string(error.what()).find("nested more than 512 levels"), std::string::npos);
        }
    }
    // An unclosed deep text fails the same way instead of exhausting the stack.
    EXPECT_THROW(pretty(std::string(500'000, '[')), DecodingError);
}

TEST(JsonTreeTest, ContainerOnlyRefusesFragments) {
    for (const char* fragment : {"1", "\"hi\"", "null", "true"})
        EXPECT_THROW(JsonTree::parse(fragment, JsonTree::TopLevel::containerOnly), DecodingError) << fragment;
    EXPECT_NO_THROW(JsonTree::parse("[]", JsonTree::TopLevel::containerOnly));
    EXPECT_NO_THROW(JsonTree::parse("{}", JsonTree::TopLevel::containerOnly));
}

} // namespace
} // namespace quillbrook
