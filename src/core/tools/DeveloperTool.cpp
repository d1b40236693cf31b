/*
 * Runs small text conversions picked by an enum value. The transform function refuses oversized
 * input, resultOf hands the text to one converter, and the result then passes a length check and a
 * marks limit before it is returned. A constant table supplies the titles, icons and examples, and
 * also maps a title back to its tool. The converters share no state and report bad input by
 * throwing ToolError; a JSON error leaves the two JSON tools as it is, but becomes a ToolError
 * inside a token.
 */
#include "core/tools/DeveloperTool.h"

#include "core/base/Base64.h"
#include "core/base/Date.h"
#include "core/base/Sha256.h"
#include "core/base/Url.h"
#include "core/base/Uuid.h"
#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"
#include "core/tools/JsonTree.h"
#include "core/tools/ToolError.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace quillbrook {
namespace developer_tool_detail {

// The views point at string literals, so the accessors below can hand them out without a copy and
// they stay valid for the whole run.
struct ToolEntry {
    DeveloperTool tool;
    std::string_view title;
    std::string_view icon;
    std::string_view example;
};

constexpr std::string_view kJsonExample = R"({"name": "app", "ok": true})";

// A shortened, token-shaped placeholder: the opening of a header and a payload, never decoded.
constexpr std::string_view kJwtExample = "eyJhbGciOi\u2026.eyJzdWIiOi\u2026.signature";

// Rows must stand in the order of the enumerators, because entry uses the enum's value as the
// index. A row too few would still compile and leave an entry with an empty title. Titles must
// differ, since the search by title returns the first match.
constexpr std::array<ToolEntry, 12> kTools{{
    {DeveloperTool::json, "Format JSON", "curlybraces", kJsonExample},
    {DeveloperTool::jsonMinify, "Minify JSON", "curlybraces", kJsonExample},
    {DeveloperTool::base64Encode, "Base64 encode", "textformat.abc", "hello world"},
    {DeveloperTool::base64Decode, "Base64 decode", "textformat.abc", "aGVsbG8gd29ybGQ="},
    {DeveloperTool::urlEncode, "URL encode", "link", "hello world"},
    {DeveloperTool::urlDecode, "URL decode", "link", "hello%20world%3F"},
    {DeveloperTool::jwt, "Decode JWT", "key.horizontal", kJwtExample},
    {DeveloperTool::sha256, "SHA-256", "number", "hello world"},
    {DeveloperTool::uuid, "Generate UUID", "dice", ""},
    {DeveloperTool::timestamp, "Unix \u2192 ISO 8601", "clock", "1789642800"},
    {DeveloperTool::isoToUnix, "ISO 8601 \u2192 Unix", "clock", "2026-09-17T10:00:00Z"},
    {DeveloperTool::numberBase, "Number bases", "function", "255, 0xff, 0b1111 or 0o17"},
}};

// There is no range check, so the value must be a declared enumerator: jwt has the value 6 and
// reads the seventh row.
const ToolEntry& entry(DeveloperTool tool) {
    return kTools[static_cast<std::size_t>(tool)];
}

// Being noreturn lets callers use a checked value straight after the call, and lets decodeJwtPart
// end in a catch block without a return.
[[noreturn]] void fail(ToolError::Kind kind) {
    throw ToolError(kind);
}

// The layouts stop soon past the result's limit: such a result is refused whole, so writing on
// would only cost time and memory.
std::string formatJson(std::string_view input, JsonTree::Layout layout) {
    // JsonTextError is not caught here, so the line and column of the mistake reach the caller.
    return JsonTree::parse(input, JsonTree::TopLevel::anyValue).write(layout, kDeveloperToolResultLimit);
}

// White space is dropped wherever it stands, so Base64 wrapped over several lines decodes like a
// single line.
std::string decodeBase64Text(std::string_view input) {
    std::string compact;
    compact.reserve(input.size());
    forEachScalar(input, [&compact](std::int32_t c, std::string_view bytes) {
        // A negative value is no code point to ask ICU about; its bytes are kept so that
        // base64Decode judges them.
        if (c < 0 || !u_isUWhiteSpace(c))
            compact.append(bytes);
    });
    auto decoded = base64Decode(compact);
    // Base64 can hold arbitrary bytes, but the result must be text: "/w==" decodes to the byte FF,
    // which UTF-8 never contains, and is refused.
    if (!decoded || !isValidUtf8(*decoded))
        fail(ToolError::Kind::invalidBase64);
    // The move is needed because the string sits inside the optional; returning it plainly would
    // copy it.
    return std::move(*decoded);
}

// Letters, marks and numbers of every script stay, and so do "-._~"; every other scalar is
// written as its UTF-8 bytes, each as "%XX".
std::string encodeUrl(std::string_view input) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    constexpr auto kKept = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    std::string out;
    out.reserve(input.size());
    forEachScalar(input, [&out](std::int32_t c, std::string_view bytes) {
        if (c < 0)
            fail(ToolError::Kind::invalidURLEncoding);
        if ((U_GET_GC_MASK(c) & kKept) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out.append(bytes);
            return;
        }
        for (const char byte : bytes) {
            // A plain char may be signed, and a byte such as E2 would then give a negative index.
            // As unsigned it is 226: the high half 14 gives "E", the low half 2 gives "2", so the
            // euro sign becomes "%E2%82%AC".
            const auto b = static_cast<unsigned char>(byte);
            out.push_back('%');
            out.push_back(kHex[b >> 4]);
            out.push_back(kHex[b & 0x0F]);
        }
    });
    return out;
}

std::string decodeUrl(std::string_view input) {
    std::string spaced(input);
    // This must come before percent decoding, or a plus written as "%2B" would turn into a space
    // too: "a+b%2Bc" gives "a b+c".
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    auto decoded = percentDecode(spaced);
    if (!decoded || !isValidUtf8(*decoded))
        fail(ToolError::Kind::invalidURLEncoding);
    return std::move(*decoded);
}

// One Base64url part of a token: padded, decoded, read as an object or array and pretty printed,
// the layout stopping soon past `stopPast` bytes.
std::string decodeJwtPart(std::string_view part, std::size_t stopPast) {
    std::string standard(part);
    // Base64url writes "-" and "_" where the standard alphabet has "+" and "/".
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    // Tokens leave the padding out. Ten characters need (4 - 2) % 4 = 2 signs; for twelve, the
    // outer remainder turns 4 into 0.
    standard.append((4 - standard.size() % 4) % 4, '=');
    const auto bytes = base64Decode(standard);
    if (!bytes)
        fail(ToolError::Kind::invalidJWT);
    try {
        return JsonTree::parse(*bytes, JsonTree::TopLevel::containerOnly)
            .write(JsonTree::Layout::pretty, stopPast);
    } catch (const std::exception&) {
        // The position in the JSON error counts within the decoded part, not within the token, so
        // it is dropped.
        fail(ToolError::Kind::invalidJWT);
    }
}

std::string decodeJwt(std::string_view token) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are kept: "a.b." yields "a", "b" and an empty third part, and so passes the
    // count below. The third part is counted but not decoded.
    while (true) {
        const auto dot = token.find('.', start);
        parts.push_back(
            token.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (parts.size() != 3)
        fail(ToolError::Kind::invalidJWT);
    // The writer stops only once it is past the limit, so the header can come back longer than it.
    // The min below then leaves the payload an allowance of 0, where a plain unsigned subtraction
    // would wrap round to a huge one.
    const std::string header = decodeJwtPart(parts[0], kDeveloperToolResultLimit);
    // The payload is still read, so a token whose payload is no JSON says so; its layout stops
    // where the two together pass the result's limit.
    const std::string payload = decodeJwtPart(
        parts[1], kDeveloperToolResultLimit - std::min(header.size(), kDeveloperToolResultLimit));
    // The labels add to the length as well; transform measures the joined text.
    return "// header\n" + header + "\n\n// payload\n" + payload + "\n\n// signature is not verified";
}

std::string uuidText() {
    std::string text = Uuid::random().text();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

// Unix seconds (or milliseconds, above the largest second of year 9999) as an ISO 8601 instant.
std::string unixToIso(std::string_view text) {
    constexpr double kLatest = 253402300799.0;   // 9999-12-31T23:59:59Z
    constexpr double kEarliest = -62135596800.0; // 0001-01-01T00:00:00Z
    std::string_view number = text;
    // from_chars takes no leading plus, so one is removed here. "+-5" and "++5" keep theirs and
    // fail below.
    if (number.size() > 1 && number.front() == '+' && number[1] != '-' && number[1] != '+')
        number.remove_prefix(1);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end pointer must reach the end of the text, which refuses "12 s". from_chars also reads
    // "inf" and "nan", hence the finite check.
    if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size() ||
        !std::isfinite(value))
        fail(ToolError::Kind::invalidTimestamp);
    // 253402300799 is the last value read as seconds; 253402300800 counts as milliseconds and
    // becomes 253402300.8 seconds.
    const double seconds = std::fabs(value) <= kLatest ? value : value / 1000.0;
    // -100000000000 is small enough to count as seconds, yet lies before year 1 and is refused.
    if (seconds < kEarliest || seconds > kLatest)
        fail(ToolError::Kind::invalidTimestamp);
    return formatIso8601(dateFromUnixSeconds(seconds));
}

// The instant's whole seconds and milliseconds, both rounded down, computed in integers.
std::string isoToUnix(std::string_view text) {
    const auto instant = parseIso8601Instant(text);
    if (!instant)
        fail(ToolError::Kind::invalidDate);
    // The nanoseconds count forward from the second, also before 1970: seconds -1 with 500000000
    // nanoseconds gives -1000 + 500 = -500.
    const std::int64_t milliseconds = instant->seconds * 1000 + instant->nanoseconds / 1'000'000;
    return std::to_string(instant->seconds) + "\n" + std::to_string(milliseconds) + " ms";
}

std::string inBase(std::uint64_t value, int base) {
    // The longest case is 64 binary digits, so to_chars cannot run out of room. It writes no
    // terminator; the length comes from the returned pointer.
    char buffer[72];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, base);
    return std::string(buffer, result.ptr);
}

std::string numberBases(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (const char c : text) {
        if (c != '_')
            digits.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    int radix = 10;
    std::string_view rest = digits;
    // The prefix is looked for before the sign, so "0x+ff" reads as 255, while "+0xff" is taken as
    // decimal and stops at the "x".
    for (const auto& [prefix, prefixRadix] : {std::pair{"0x", 16}, std::pair{"0b", 2}, std::pair{"0o", 8}}) {
        if (rest.starts_with(prefix)) {
            radix = prefixRadix;
            rest.remove_prefix(2);
            if (rest.empty())
                fail(ToolError::Kind::invalidNumber);
            break;
        }
    }
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    std::uint64_t value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, radix);
    // On overflow from_chars still moves past all the digits, so 99999999999999999999 counts as
    // well formed here and is reported as too large below.
    const bool digitsOnly = !rest.empty() && rest.front() != '+' && rest.front() != '-' &&
                            result.ptr == rest.data() + rest.size() &&
                            (result.ec == std::errc() || result.ec == std::errc::result_out_of_range);
    // "-0" passes as zero and other negatives are refused. The error code is tested too, because
    // an overflow leaves value at 0.
    if (!digitsOnly || (negative && (value != 0 || result.ec != std::errc())))
        fail(ToolError::Kind::invalidNumber);
    // A well-formed number past the signed 64-bit range says so, not that it is malformed.
    if (result.ec != std::errc() ||
        value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        fail(ToolError::Kind::numberTooLarge);
    // For 255 the lines read 255, 0xff, 0o377 and 0b11111111.
    return "dec  " + inBase(value, 10) + "\nhex  0x" + inBase(value, 16) + "\noct  0o" + inBase(value, 8) +
           "\nbin  0b" + inBase(value, 2);
}

// The tool's result, of whatever length.
std::string resultOf(DeveloperTool tool, std::string_view input) {
    // Only the last tools trim their input. Hashing and encoding take it byte for byte, so a
    // trailing line feed changes their result.
    switch (tool) {
    case DeveloperTool::json:
        return formatJson(input, JsonTree::Layout::pretty);
    case DeveloperTool::jsonMinify:
        return formatJson(input, JsonTree::Layout::compact);
    case DeveloperTool::base64Encode:
        return base64Encode(input);
    case DeveloperTool::base64Decode:
        return decodeBase64Text(input);
    case DeveloperTool::urlEncode:
        return encodeUrl(input);
    case DeveloperTool::urlDecode:
        return decodeUrl(input);
    case DeveloperTool::jwt:
        return decodeJwt(trimWhitespace(input));
    case DeveloperTool::sha256:
        return sha256Hex(input);
    case DeveloperTool::uuid:
        return uuidText();
    case DeveloperTool::timestamp:
        return unixToIso(trimWhitespace(input));
    case DeveloperTool::isoToUnix:
        return isoToUnix(trimWhitespace(input));
    case DeveloperTool::numberBase:
        return numberBases(trimWhitespace(input));
    }
    // Reached only with a value that is no enumerator.
    return {};
}

} // namespace developer_tool_detail

std::string_view rawValue(DeveloperTool tool) {
    return developer_tool_detail::entry(tool).title;
}

std::optional<DeveloperTool> developerToolFromRawValue(std::string_view text) {
    for (const developer_tool_detail::ToolEntry& tool : developer_tool_detail::kTools) {
        // The comparison is byte for byte, which makes this the exact inverse of rawValue.
        if (tool.title == text)
            return tool.tool;
    }
    return std::nullopt;
}

std::string_view icon(DeveloperTool tool) {
    return developer_tool_detail::entry(tool).icon;
}

std::string_view example(DeveloperTool tool) {
    return developer_tool_detail::entry(tool).example;
}

bool needsInput(DeveloperTool tool) {
    return tool != DeveloperTool::uuid;
}

std::string transform(DeveloperTool tool, std::string_view input, bool* cut) {
    // Cleared before anything can throw, so the flag is false after a refusal too.
    if (cut != nullptr)
        *cut = false;
    using namespace developer_tool_detail;
    // Checked before any conversion starts, and also for uuid, which ignores its input.
    if (input.size() > kDeveloperToolInputLimit)
        fail(ToolError::Kind::tooLarge);
    // Every tool's result passes here: past its limit it is refused, never shown cut short.
    std::string text = resultOf(tool, input);
    // Measured before marks are cut, so a result over the limit is refused even if cutting would
    // shorten it enough.
    if (text.size() > kDeveloperToolResultLimit)
        fail(ToolError::Kind::resultTooLarge);
    // Past the marks limit a character is cut, and the caller told: decoding can make one of
    // thousands of marks from plain ASCII, which the result pane would shape at every paint.
    if (MarkLimit::exceeded(text)) {
        text = MarkLimit::cut(text);
        if (cut != nullptr)
            *cut = true;
    }
    return text;
}

} // namespace quillbrook
