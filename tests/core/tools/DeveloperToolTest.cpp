/*
 * Pins what transform answers for the developer tools: exact results, the kind of error for input
 * it refuses, and the bounds on input, result and combining marks. Most tests are tables whose
 * rows pair a tool and an input with the expected output or error. Small builders assemble tokens
 * and nested JSON, so a row can reach a limit or break one part at a time. Refusals arrive as a
 * ToolError carrying a Kind, while the JSON tools let the reader's DecodingError through, and the
 * tests keep the two apart.
 */
#include "core/tools/DeveloperTool.h"

#include "core/base/Base64.h"
#include "core/json/StrictJson.h"
#include "core/text/MarkLimit.h"
#include "core/tools/ToolError.h"
#include "support/MarkedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace quillbrook {
namespace {

using Kind = ToolError::Kind;

constexpr const char* kHeader = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9";
// {"sub":"1234567890","name":"Jo/hn","iat":1516239022,"big":123456789012345678901234567890}
constexpr const char* kPayload = "eyJzdWIiOiIxMjM0NTY3ODkwIiwibmFtZSI6IkpvL2huIiwiaWF0IjoxNTE2MjM5MDIyLCJiaWc"
                                 "iOjEyMzQ1Njc4OTAxMjM0NTY3ODkwMTIzNDU2Nzg5MH0";

// Joins the parts as they are, without encoding or checking them, so that rows can also build
// malformed tokens.
std::string token(std::string_view header, std::string_view payload, std::string_view signature) {
    return std::string(header) + "." + std::string(payload) + "." + std::string(signature);
}

// The Base64url part of a token for `bytes`, without padding.
std::string base64url(std::string_view bytes) {
    std::string text = base64Encode(bytes);
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    // When nothing but padding or no text at all is found, npos + 1 wraps to 0 and the whole
    // string is erased, so empty input is handled too.
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

// Valid JSON: `depth` arrays, one inside the other, around `values` ones. Its pretty layout
// indents every value by twice the depth.
std::string deeplyNested(std::size_t depth, std::size_t values) {
    // For example, a depth of 2 with 3 values gives [[1,1,1]]. The text is already minified, which
    // a later test relies on.
    std::string text(depth, '[');
    for (std::size_t i = 0; i < values; ++i)
        text += i == 0 ? "1" : ",1";
    return text + std::string(depth, ']');
}

// Gives the kind of ToolError that transform throws, or nullopt when it returns normally. Any
// other exception, such as DecodingError, passes through to the calling test.
std::optional<Kind> errorOf(DeveloperTool tool, std::string_view input) {
    try {
        transform(tool, input);
    } catch (const ToolError& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Ties together the enumerator values, the order of kAllDeveloperTools and the titles. The loop
// runs over the tools, not the titles, so a new tool needs its title at the same position in this
// array.
TEST(DeveloperToolTest, CatalogueInPageOrder) {
    const char* const titles[] = {"Format JSON",   "Minify JSON",     "Base64 encode",   "Base64 decode",
                                  "URL encode",    "URL decode",      "Decode JWT",      "SHA-256",
                                  "Generate UUID", "Unix → ISO 8601", "ISO 8601 → Unix", "Number bases"};
    for (std::size_t i = 0; i < kAllDeveloperTools.size(); ++i) {
        const DeveloperTool tool = kAllDeveloperTools[i];
        EXPECT_EQ(static_cast<std::size_t>(tool), i);
        EXPECT_EQ(rawValue(tool), titles[i]);
        EXPECT_EQ(developerToolFromRawValue(titles[i]), tool);
        EXPECT_EQ(needsInput(tool), tool != DeveloperTool::uuid);
        EXPECT_FALSE(icon(tool).empty());
    }
    // The lookup by title is exact: a change of case, a doubled space or a leading space finds
    // nothing.
    for (const char* other : {"format json", "Format  JSON", " Format JSON", ""})
        EXPECT_FALSE(developerToolFromRawValue(other)) << other;
    EXPECT_EQ(example(DeveloperTool::jsonMinify), example(DeveloperTool::json));
    EXPECT_EQ(example(DeveloperTool::uuid), "");
    // The token placeholder is never decoded.
    EXPECT_EQ(errorOf(DeveloperTool::jwt, example(DeveloperTool::jwt)), Kind::invalidJWT);
}

TEST(DeveloperToolTest, ErrorSentences) {
    const std::pair<Kind, const char*> cases[] = {
        {Kind::invalidBase64, "Enter valid Base64 containing UTF-8 text."},
        {Kind::invalidTimestamp, "Enter Unix seconds or milliseconds, between years 0001 and 9999."},
        {Kind::tooLarge, "Keep the input under 1 MB."},
        {Kind::invalidURLEncoding, "This text is not valid percent-encoding."},
        {Kind::invalidJWT, "Enter a JWT with three dot-separated parts whose header and payload are JSON."},
        {Kind::invalidDate, "Enter an ISO 8601 date such as 2026-09-17T10:00:00Z."},
        {Kind::invalidNumber, "Enter a non-negative whole number: 255, 0xff, 0b1111 or 0o17."},
        {Kind::numberTooLarge,
         "This number is too large: the largest is 9223372036854775807 (0x7fffffffffffffff)."},
    };
    for (const auto& [kind, sentence] : cases) {
        EXPECT_STREQ(ToolError(kind).what(), sentence);
        EXPECT_STREQ(ToolError(kind).errorDescription(), sentence);
    }
}

TEST(DeveloperToolTest, TheSizeGuardComesFirstForEveryTool) {
    // Exactly the limit is accepted and one byte more is refused. The limit counts bytes, not
    // characters: half as many two-byte letters fill it.
    const std::string limit(kDeveloperToolInputLimit, 'a');
    std::string twoByte;
    for (std::size_t i = 0; i < kDeveloperToolInputLimit / 2; ++i)
        twoByte += "é";
    EXPECT_NO_THROW(transform(DeveloperTool::sha256, limit));
    EXPECT_NO_THROW(transform(DeveloperTool::base64Encode, twoByte));
    // Even the UUID tool, which ignores its input, refuses one that is too long.
    for (const DeveloperTool tool : kAllDeveloperTools) {
        EXPECT_EQ(errorOf(tool, limit + "a"), Kind::tooLarge) << rawValue(tool);
        EXPECT_EQ(errorOf(tool, twoByte + "a"), Kind::tooLarge) << rawValue(tool);
    }
    // Blanks count before they are trimmed.
    EXPECT_EQ(errorOf(DeveloperTool::numberBase, "1" + std::string(kDeveloperToolInputLimit, ' ')),
              Kind::tooLarge);
}

// One row of the results table: the tool, given the input, must return exactly this output.
struct ToolCase {
    DeveloperTool tool;
    std::string input;
    std::string output;
};

TEST(DeveloperToolTest, Results) {
    const std::string header = "{\n  \"alg\" : \"HS256\",\n  \"typ\" : \"JWT\"\n}";
    // The pretty layout sorts keys, so big comes first although the token has it last. The
    // 30-digit number keeps all its digits, which passing through a double would lose, and the
    // slash in the name stays unescaped.
    const std::string payload = "{\n  \"big\" : 123456789012345678901234567890,\n  \"iat\" : 1516239022,\n"
                                "  \"name\" : \"Jo/hn\",\n  \"sub\" : \"1234567890\"\n}";
    // What the signature holds does not change the output: the rows pass "sig", an empty one and
    // "x", and get the same closing note.
    const std::string decodedToken =
        "// header\n" + header + "\n\n// payload\n" + payload + "\n\n// signature is not verified";
    // One value in four notations. Rows that write 255 in decimal, hex, octal or binary, with a
    // plus sign, underscores or a capital X, all have to arrive at this text.
    const std::string bases255 = "dec  255\nhex  0xff\noct  0o377\nbin  0b11111111";
    // Timestamps up to 253402300799, the last second of year 9999, are read as seconds; one more
    // is read as milliseconds, 253402300.8 s, which falls in 1978. Fractions round down, not
    // towards zero: -0.5 is the second before 1970, and 0.1 ms before 1970 gives -1 ms. URL encode
    // keeps letters and digits of other scripts, while URL decode turns a plus into a space.
    // Base64 encode keeps the blanks around its input, and Base64 decode ignores blanks anywhere,
    // U+00A0 included.
    const ToolCase cases[] = {
        {DeveloperTool::json, R"({"name": "app", "ok": true})",
         "{\n  \"name\" : \"app\",\n  \"ok\" : true\n}"},
        {DeveloperTool::json, "  [1]\n", "[\n  1\n]"},
        {DeveloperTool::json, "3.140", "3.140"},
        {DeveloperTool::json, R"("x")", R"("x")"},
        {DeveloperTool::jsonMinify, R"({"b": "a/b", "a": [1, 2]})", R"({"a":[1,2],"b":"a/b"})"},
        {DeveloperTool::base64Encode, "hello world", "aGVsbG8gd29ybGQ="},
        {DeveloperTool::base64Encode, " a\n", "IGEK"},
        {DeveloperTool::base64Decode, "aGVsbG8gd29ybGQ=", "hello world"},
        {DeveloperTool::base64Decode, " aGVs\nbG8g\td29y\u00a0bGQ= \r\n", "hello world"},
        {DeveloperTool::base64Decode, "", ""},
        {DeveloperTool::urlEncode, "hello world", "hello%20world"},
        {DeveloperTool::urlEncode, "é~-._٣", "é~-._٣"},
        {DeveloperTool::urlEncode, "a+b/c?d&e=f", "a%2Bb%2Fc%3Fd%26e%3Df"},
        {DeveloperTool::urlEncode, "😀", "%F0%9F%98%80"},
        {DeveloperTool::urlDecode, "hello%20world%3F", "hello world?"},
        {DeveloperTool::urlDecode, "a+b%2Bc", "a b+c"},
        {DeveloperTool::urlDecode, "caf%C3%a9", "café"},
        {DeveloperTool::jwt, token(kHeader, kPayload, "sig"), decodedToken},
        {DeveloperTool::jwt, "\n " + token(kHeader, kPayload, "") + " \n", decodedToken},
        {DeveloperTool::jwt, token(kHeader, "eyJhIjoiPz8-In0", "x"),
         "// header\n" + header + "\n\n// payload\n{\n  \"a\" : \"?\?>\"\n}\n\n// signature is not verified"},
        {DeveloperTool::sha256, "hello world",
         "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9"},
        {DeveloperTool::sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DeveloperTool::timestamp, "1789642800", "2026-09-17T11:00:00Z"},
        {DeveloperTool::timestamp, " +1789642800123\n", "2026-09-17T11:00:00Z"},
        {DeveloperTool::timestamp, "253402300799", "9999-12-31T23:59:59Z"},
        {DeveloperTool::timestamp, "253402300800", "1978-01-11T21:31:40Z"},
        {DeveloperTool::timestamp, "-62135596800", "0001-01-01T00:00:00Z"},
        {DeveloperTool::timestamp, "1e9", "2001-09-09T01:46:40Z"},
        {DeveloperTool::timestamp, "-0.5", "1969-12-31T23:59:59Z"},
        {DeveloperTool::isoToUnix, "2026-09-17T10:00:00Z", "1789639200\n1789639200000 ms"},
        {DeveloperTool::isoToUnix, " 2026-09-17T10:00:00.25Z\n", "1789639200\n1789639200250 ms"},
        {DeveloperTool::isoToUnix, "2026-09-17T12:00:00+02:00", "1789639200\n1789639200000 ms"},
        {DeveloperTool::isoToUnix, "1969-12-31T23:59:59.5Z", "-1\n-500 ms"},
        // Computed in integers: a double product would round 1.001 s down to 1000 ms.
        {DeveloperTool::isoToUnix, "1970-01-01T00:00:01.001Z", "1\n1001 ms"},
        {DeveloperTool::isoToUnix, "1969-12-31T23:59:59.9999Z", "-1\n-1 ms"},
        {DeveloperTool::numberBase, "255", bases255},
        {DeveloperTool::numberBase, "0xff", bases255},
        {DeveloperTool::numberBase, "0XFF", bases255},
        {DeveloperTool::numberBase, "0b1111_1111", bases255},
        {DeveloperTool::numberBase, "0o377", bases255},
        {DeveloperTool::numberBase, " +255\n", bases255},
        {DeveloperTool::numberBase, "0x+ff", bases255},
        {DeveloperTool::numberBase, "1_000", "dec  1000\nhex  0x3e8\noct  0o1750\nbin  0b1111101000"},
        {DeveloperTool::numberBase, "-0", "dec  0\nhex  0x0\noct  0o0\nbin  0b0"},
        {DeveloperTool::numberBase, "9223372036854775807",
         "dec  9223372036854775807\nhex  0x7fffffffffffffff\noct  0o777777777777777777777\nbin  0b" +
             std::string(63, '1')},
    };
    for (const ToolCase& c : cases) {
        // A row that throws is reported with its tool and input, and the rows after it still run.
        try {
            EXPECT_EQ(transform(c.tool, c.input), c.output) << rawValue(c.tool) << ": " << c.input;
        } catch (const std::exception& error) {
            ADD_FAILURE() << rawValue(c.tool) << ": " << c.input << " threw " << error.what();
        }
    }
}

TEST(DeveloperToolTest, Errors) {
    // The URL-safe characters - and _ are refused here although tokens use them, and so is missing
    // padding. "/w==" is proper Base64, but its single byte 0xFF is not UTF-8 text.
    const std::pair<DeveloperTool, std::string> base64[] = {
        {DeveloperTool::base64Decode, "aGVsbG8-"},
        {DeveloperTool::base64Decode, "aGVs_G8="},
        {DeveloperTool::base64Decode, "/w=="},
        {DeveloperTool::base64Decode, "aGVsbG8"},
    };
    for (const auto& [tool, input] : base64)
        EXPECT_EQ(errorOf(tool, input), Kind::invalidBase64) << input;

    // %FF and %C3 are well-formed escapes whose bytes do not make UTF-8. Encoding refuses
    // malformed text with the same kind of error.
    const std::pair<DeveloperTool, std::string> url[] = {
        {DeveloperTool::urlDecode, "%zz"}, {DeveloperTool::urlDecode, "abc%"},
        {DeveloperTool::urlDecode, "%4"},  {DeveloperTool::urlDecode, "%FF"},
        {DeveloperTool::urlDecode, "%C3"}, {DeveloperTool::urlEncode, "a\xff"},
    };
    for (const auto& [tool, input] : url)
        EXPECT_EQ(errorOf(tool, input), Kind::invalidURLEncoding) << input;

    // Four Base64 characters carry exactly three bytes, so the groups can be strung together
    // without padding: 200 groups of three brackets make 600 levels.
    std::string nestedPayload = std::string(kHeader) + ".";
    for (int i = 0; i < 200; ++i)
        nestedPayload += "W1tb"; // "[[["
    for (int i = 0; i < 200; ++i)
        nestedPayload += "XV1d"; // "]]]"
    nestedPayload += ".sig";
    // A token needs exactly three parts, so the first row has too few and a dot inside the
    // signature makes one too many. A "Bearer " prefix is not stripped but spoils the header.
    const std::string jwts[] = {
        std::string(kHeader) + "." + kPayload,
        token(kHeader, kPayload, "a.b"),
        token("", kPayload, "sig"),
        token(kHeader, "ImhpIg", "sig"), // a JSON string, not an object
        "Bearer " + token(kHeader, kPayload, "sig"),
        token(kHeader, "e30x", "sig"), // not Base64 of JSON
        token("eyJ!", kPayload, "sig"),
        nestedPayload, // "[[[…]]]" 600 levels deep
        "",
    };
    for (const std::string& input : jwts)
        EXPECT_EQ(errorOf(DeveloperTool::jwt, input), Kind::invalidJWT) << input;

    // The range is closed at both ends: -62135596801 is one second before year 1, and
    // 253402300800000, read as milliseconds, is the first moment of year 10000. Trailing letters,
    // infinities and values too large for a double are refused as well.
    for (const char* input : {"", "abc", "12abc", "inf", "-infinity", "nan", "1e400", "+", "++1",
                              "-62135596801", "253402300800000", "1 2"})
        EXPECT_EQ(errorOf(DeveloperTool::timestamp, input), Kind::invalidTimestamp) << input;

    // A date needs its time, the T between them and a zone, must exist in the calendar, and needs
    // digits after a decimal point.
    for (const char* input : {"", "2026-09-17", "2026-09-17T10:00:00", "2026-09-17 10:00:00Z",
                              "2026-02-30T10:00:00Z", "2026-09-17T10:00:00.Z", "tomorrow"})
        EXPECT_EQ(errorOf(DeveloperTool::isoToUnix, input), Kind::invalidDate) << input;

    // The form is judged before the size: a negative or misspelt number is invalid however many
    // digits it has, and is not reported as too large.
    for (const char* input :
         {"", "0x", "0b", "0o", "-5", "0x-5", "-0x5", "1e3", "12 3", "+-0", "0b102", "0o8", "ff", "½",
          "-9223372036854775808", "-99999999999999999999999", "1x99999999999999999999"})
        EXPECT_EQ(errorOf(DeveloperTool::numberBase, input), Kind::invalidNumber) << input;
    // Well formed, but past the largest signed 64-bit value: the error says it is too large.
    for (const char* input : {"9223372036854775808", "0x8000000000000000",
                              "0b"
                              "1111111111111111111111111111111111111111111111111111111111111111",
                              "0o2000000000000000000000", "+18446744073709551616", "99999999999999999999999",
                              "0xFFFF_FFFF_FFFF_FFFF_FF"})
        EXPECT_EQ(errorOf(DeveloperTool::numberBase, input), Kind::numberTooLarge) << input;
}

// A result is bounded as the input is, for every tool and whatever the text: past
// kDeveloperToolResultLimit it is refused with its own sentence, never returned. Only a pretty
// layout of deep nesting gets there; a tool whose result grows by a fixed share of its input (URL
// encode threefold at most) gives its result for every input it takes.
TEST(DeveloperToolTest, EveryResultIsBoundedWhateverTheInput) {
    using Tool = DeveloperTool;
    // 17 KB, 511 levels deep: laid out pretty, 8 MB (480 times its size).
    const std::string deep = deeplyNested(511, 8'000);
    // The numbers sit 401 levels deep, 400 objects and one array, so a pretty layout indents 8,000
    // lines by 802 spaces, about 6.4 MB.
    std::string deepObjects;
    for (int level = 0; level < 400; ++level)
        deepObjects += R"({"key":)";
    deepObjects += deeplyNested(1, 8'000) + std::string(400, '}');
    std::string flat = "[1";
    // Stops with room for the closing bracket, so the input stays within the limit. Laid out
    // pretty, two bytes of it become five, about 2.5 MB, which is still under the bound on
    // results.
    while (flat.size() < kDeveloperToolInputLimit - 2)
        flat += ",1";
    flat += "]";
    const std::string punctuation(kDeveloperToolInputLimit, '?');
    // The refused set names the tools that must answer resultTooLarge for that input. Other tools
    // may return a result or reject the input for a reason of their own.
    const struct {
        const char* name;
        std::string input;
        std::set<Tool> refused;
    } cases[] = {
        {"arrays 511 levels deep", deep, {Tool::json}},
        {"objects 400 levels deep", deepObjects, {Tool::json}},
        {"a token whose payload is 511 levels deep",
         token(base64url(R"({"alg":"none"})"), base64url(deep), ""),
         {Tool::jwt}},
        {"a token whose header is 511 levels deep",
         token(base64url(deep), base64url("{}"), "sig"),
         {Tool::jwt}},
        {"1 MB of one flat array", flat, {}},
        {"1 MB of punctuation", punctuation, {}},
    };
    for (const auto& c : cases) {
        for (const Tool tool : kAllDeveloperTools) {
            const std::string where = std::string(rawValue(tool)) + " on " + c.name;
            const bool refused = c.refused.contains(tool);
            try {
                const std::string result = transform(tool, c.input);
                EXPECT_FALSE(refused) << where << " gave " << result.size() << " bytes";
                EXPECT_LE(result.size(), kDeveloperToolResultLimit) << where;
            } catch (const ToolError& error) {
                // Compared in both directions: a listed tool must fail with this very kind, and an
                // unlisted one may fail with any kind but this.
                EXPECT_EQ(error.kind() == Kind::resultTooLarge, refused) << where << ": " << error.what();
            } catch (const DecodingError&) {
                // The JSON tools land here when the input is not JSON, such as the row of
                // punctuation. That is allowed unless the row expects the result to be refused for
                // its size.
                EXPECT_FALSE(refused) << where;
            }
        }
    }
    EXPECT_STREQ(ToolError(Kind::resultTooLarge).what(),
                 "The result would be over 4 MB, so it is not shown.");
    EXPECT_EQ(transform(Tool::urlEncode, punctuation).size(), 3 * kDeveloperToolInputLimit);
    // Base64 writes four characters for each group of three bytes, the last group padded. The
    // integer division rounds up: 100 bytes would give 102 / 3 * 4 = 136.
    EXPECT_EQ(transform(Tool::base64Encode, punctuation).size(), (kDeveloperToolInputLimit + 2) / 3 * 4);
    EXPECT_EQ(transform(Tool::jsonMinify, deep), deep);
}

// A result never holds a character of more marks than the panel draws, even when plain ASCII
// decodes to one: each character past the limit is cut to it, and the call says it cut. Text
// within the limit ("zalgo" included) comes back whole and unmarked.
TEST(DeveloperToolTest, AResultIsCutToTheMarksLimitAndSaysSo) {
    using Tool = DeveloperTool;
    std::string escaped = "e";
    std::string jsonEscaped = "[\"e";
    for (int i = 0; i < 20'000; ++i) {
        escaped += "%CC%81";
        // The doubled backslash puts the escape itself into the JSON, so the input is plain ASCII
        // and the marks appear only once it is read.
        jsonEscaped += "\\u0301";
    }
    jsonEscaped += "\"]";
    const std::string marks = test::withMarks(3'000);
    const std::string zalgo = test::zalgo("quillbrook", 40);
    // URL encode is expected to cut because it leaves combining marks unescaped in its result.
    // SHA-256 is not, since the limit applies to the result and a digest holds no marks, whatever
    // the input had.
    const struct {
        Tool tool;
        std::string name;
        std::string input;
        bool cut;
    } cases[] = {
        {Tool::urlDecode, "percent escapes of 20,000 marks", escaped, true},
        {Tool::base64Decode, "Base64 of 3,000 marks", base64Encode(marks), true},
        {Tool::json, "JSON escapes of 20,000 marks", jsonEscaped, true},
        {Tool::jsonMinify, "JSON escapes of 20,000 marks", jsonEscaped, true},
        {Tool::jwt, "a token whose payload holds 3,000 marks",
         token(base64url(R"({"alg":"none"})"), base64url("{\"name\":\"" + marks + "\"}"), ""), true},
        {Tool::urlDecode, "zalgo", zalgo, false},
        {Tool::base64Decode, "Base64 of zalgo", base64Encode(zalgo), false},
        {Tool::urlEncode, "3,000 marks", marks, true},
        {Tool::sha256, "3,000 marks", marks, false},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(rawValue(c.tool)) + " on " + c.name;
        // Starts as the opposite of what is expected, so a call that never sets the flag fails the
        // check, also when nothing was cut.
        bool cut = !c.cut;
        const std::string result = transform(c.tool, c.input, &cut);
        EXPECT_EQ(cut, c.cut) << where;
        EXPECT_FALSE(MarkLimit::exceeded(result)) << where;
        // The result must still hold the letter with the full number of marks allowed. Together
        // with the check above, this shows it was cut to the limit and not further.
        if (c.cut)
            EXPECT_NE(result.find("e" + test::withMarks(MarkLimit::marksPerCharacter, "")), std::string::npos)
                << where;
        else
            EXPECT_EQ(result, transform(c.tool, c.input)) << where;
    }
    EXPECT_EQ(transform(Tool::base64Decode, base64Encode(zalgo)), zalgo);
}

TEST(DeveloperToolTest, JsonToolsPassTheReadersErrorOn) {
    for (const DeveloperTool tool : {DeveloperTool::json, DeveloperTool::jsonMinify}) {
        EXPECT_THROW(transform(tool, ""), DecodingError);
        // The number is well-formed JSON but too large for a double, and is refused rather than
        // turned into infinity.
        EXPECT_THROW(transform(tool, "{\"a\": 1e999}"), DecodingError);
        // At 800,000 bytes this passes the size guard, so it is the nesting that the reader
        // refuses, with an error instead of a crash.
        EXPECT_THROW(transform(tool, std::string(400'000, '[') + std::string(400'000, ']')), DecodingError);
    }
}

TEST(DeveloperToolTest, UuidIsNewLowercaseVersionFourEveryCall) {
    std::set<std::string> seen;
    // The same input twice must still give two different identifiers.
    for (const char* input : {"", "ignored", "ignored"}) {
        const std::string uuid = transform(DeveloperTool::uuid, input);
        // Stops the test on a wrong length, because the next check reads a fixed position. In the
        // 8-4-4-4-12 layout, index 14 opens the third group, which holds the version.
        ASSERT_EQ(uuid.size(), 36u);
        EXPECT_EQ(uuid[14], '4');
        EXPECT_EQ(uuid.find_first_of("ABCDEF"), std::string::npos);
        EXPECT_TRUE(seen.insert(uuid).second);
    }
}

} // namespace
} // namespace quillbrook
