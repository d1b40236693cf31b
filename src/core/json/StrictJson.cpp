/*
 * Turns a body of text into a JSON tree and reads typed values out of it, throwing DecodingError
 * when a reader meets the wrong shape. parse() measures the nesting first and only then runs the
 * library's parser. The key readers build on one another: optionalKey() finds the value and treats
 * null as absent, requireKey() makes that absence an error, and the typed readers add the type
 * check. No state is kept between calls, and the references and pointers handed out point into the
 * caller's tree.
 */
#include "core/json/StrictJson.h"

#include "core/base/Url.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillbrook::json {
namespace strict_json_detail {

// Builds messages such as "id: expected a string" and sets no syntax offset, so syntaxOffset() is
// empty for errors of shape. Because it is [[noreturn]], asInt() can end on this call without a
// return statement.
[[noreturn]] void fail(std::string_view what, std::string_view problem) {
    throw DecodingError(std::string(what) + ": " + std::string(problem));
}

} // namespace strict_json_detail

// One pass with a counter instead of recursion, so the scan itself needs no more memory for deep
// input. It does not validate: "[" and "{" count alike and mismatched pairs are left for the
// parser to refuse.
std::optional<std::size_t> tooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the character after a backslash keeps an escaped quote from ending the
            // string; otherwise the brackets after it would be counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // The 512th open level passes and the 513th returns its own offset.
            if (++depth > kMaximumDepth)
                return i;
            break;
        case ']':
        case '}':
            // A stray closing bracket at depth 0 must not wrap the unsigned counter round to a
            // huge value, which would make the next opening bracket look too deep.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return std::nullopt;
}

nlohmann::json parse(std::string_view body) {
    // This has to come before the parser runs, since the limit is there to spare the parser's
    // memory.
    if (const std::optional<std::size_t> at = tooDeepAt(body))
        throw DecodingError("The data is not valid JSON: arrays and objects are nested more than " +
                                std::to_string(kMaximumDepth) + " levels deep.",
                            *at);
    try {
        return nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::parse_error& error) {
        // The library counts from 1 and may point one past the end of a body cut short.
        const std::size_t offset = std::min<std::size_t>(error.byte > 0 ? error.byte - 1 : 0, body.size());
        // For an error at the first byte the library reports 1 and the offset becomes 0. This
        // handler must stay ahead of the next one, because parse_error derives from exception.
        throw DecodingError(std::string("The data is not valid JSON: ") + error.what(), offset);
    } catch (const nlohmann::json::exception& error) {
        // Reached for library errors that are not syntax errors, such as a number too large for a
        // double (1e999); these carry no offset.
        throw DecodingError(std::string("The data is not valid JSON: ") + error.what());
    }
}

const nlohmann::json& requireObject(const nlohmann::json& value, std::string_view what) {
    if (!value.is_object())
        strict_json_detail::fail(what, "expected an object");
    return value;
}

const nlohmann::json& requireArray(const nlohmann::json& value, std::string_view what) {
    if (!value.is_array())
        strict_json_detail::fail(what, "expected an array");
    return value;
}

// The returned pointer refers to a value inside `object`, so it holds only while that tree lives
// and the entry is not removed. Callers cannot tell a missing key from a null one.
const nlohmann::json* optionalKey(const nlohmann::json& object, std::string_view key) {
    // A parent that is not an object is an error even for optional keys, so an array in its place
    // does not read as "key absent".
    if (!object.is_object())
        strict_json_detail::fail(key, "expected an object holding this key");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

const nlohmann::json& requireKey(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = optionalKey(object, key);
    if (value == nullptr)
        strict_json_detail::fail(key, "required key is missing or null");
    return *value;
}

std::string asString(const nlohmann::json& value, std::string_view what) {
    if (!value.is_string())
        strict_json_detail::fail(what, "expected a string");
    return value.get<std::string>();
}

// Goes through the library's three number kinds in turn: unsigned, signed, then floating point.
// Anything else, including a fraction or a float out of range, falls through to the failure at the
// end.
std::int64_t asInt(const nlohmann::json& value, std::string_view what) {
    // is_number_integer() is true for unsigned values too, so those are range-checked first.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        // 9223372036854775807 passes; one more would turn negative in the cast below, so it is
        // refused.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            strict_json_detail::fail(what, "integer out of range");
        return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // Accept 3.0 but not 3.5: a whole number written with a fraction part.
        const double d = value.get<double>();
        // The bounds lie just inside the range of int64_t (about 9.22e18), because casting a
        // double outside that range is undefined behaviour.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18)
            return static_cast<std::int64_t>(d);
    }
    strict_json_detail::fail(what, "expected an integer");
}

// Integers are accepted too, so 13 reads as 13.0; beyond 2^53 the conversion may round.
double asNumber(const nlohmann::json& value, std::string_view what) {
    if (!value.is_number())
        strict_json_detail::fail(what, "expected a number");
    return value.get<double>();
}

std::string requireString(const nlohmann::json& object, std::string_view key) {
    return asString(requireKey(object, key), key);
}

std::int64_t requireInt(const nlohmann::json& object, std::string_view key) {
    return asInt(requireKey(object, key), key);
}

double requireNumber(const nlohmann::json& object, std::string_view key) {
    return asNumber(requireKey(object, key), key);
}

bool requireBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json& value = requireKey(object, key);
    if (!value.is_boolean())
        strict_json_detail::fail(key, "expected a boolean");
    return value.get<bool>();
}

const nlohmann::json& requireObjectKey(const nlohmann::json& object, std::string_view key) {
    return requireObject(requireKey(object, key), key);
}

const nlohmann::json& requireArrayKey(const nlohmann::json& object, std::string_view key) {
    return requireArray(requireKey(object, key), key);
}

std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = optionalKey(object, key);
    if (value == nullptr)
        return std::nullopt;
    return asString(*value, key);
}

std::optional<std::int64_t> optionalInt(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = optionalKey(object, key);
    if (value == nullptr)
        return std::nullopt;
    return asInt(*value, key);
}

std::optional<double> optionalNumber(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = optionalKey(object, key);
    if (value == nullptr)
        return std::nullopt;
    return asNumber(*value, key);
}

// Absence and false stay distinct: a key holding false gives an optional that contains false, so
// callers must test has_value() before the value.
std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view key) {
    const nlohmann::json* value = optionalKey(object, key);
    if (value == nullptr)
        return std::nullopt;
    if (!value->is_boolean())
        strict_json_detail::fail(key, "expected a boolean");
    return value->get<bool>();
}

Date requireDate(const nlohmann::json& object, std::string_view key) {
    const std::string text = requireString(object, key);
    const std::optional<Date> date = parseIso8601(text);
    if (!date)
        strict_json_detail::fail(key, "expected an ISO 8601 date-time");
    return *date;
}

// Only a missing or null key gives nothing. A text that is present but does not parse throws, so a
// bad date is not mistaken for an absent one.
std::optional<Date> optionalDate(const nlohmann::json& object, std::string_view key) {
    const std::optional<std::string> text = optionalString(object, key);
    if (!text)
        return std::nullopt;
    const std::optional<Date> date = parseIso8601(*text);
    if (!date)
        strict_json_detail::fail(key, "expected an ISO 8601 date-time");
    return date;
}

std::string requireUrl(const nlohmann::json& object, std::string_view key) {
    std::string text = requireString(object, key);
    if (!parseUrl(text))
        strict_json_detail::fail(key, "expected an absolute URL");
    return text;
}

// Does not check the type: the library gives 0 for null and 1 for a plain value, so call
// requireArray() first, as decodeArray() does.
std::size_t arraySize(const nlohmann::json& array) {
    return array.size();
}

// An index past the end throws the library's own out_of_range, not DecodingError, so keep it below
// arraySize().
const nlohmann::json& arrayElement(const nlohmann::json& array, std::size_t index) {
    return array.at(index);
}

} // namespace quillbrook::json
