#pragma once

#include "core/base/Date.h"

#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quillbrook {

// A body that is not the JSON we expect: malformed, truncated, a missing or null required key,
// or a value of the wrong type. The message names the key path for people reading a report.
class DecodingError : public std::runtime_error {
public:
    explicit DecodingError(const std::string& message, std::optional<std::size_t> syntaxOffset = std::nullopt)
        : std::runtime_error(message), m_syntaxOffset(syntaxOffset) {}

    // For text that is not JSON: the offset of the byte where reading stopped (the body's size
    // when it ends too early). Nothing for JSON of the wrong shape.
    std::optional<std::size_t> syntaxOffset() const { return m_syntaxOffset; }

private:
    std::optional<std::size_t> m_syntaxOffset;
};

namespace json {

// Arrays and objects nested deeper than this are refused before a body is parsed: every level
// costs the parser memory, so a body of brackets alone would cost far more than its size.
inline constexpr std::size_t kMaximumDepth = 512;

// The offset of the first bracket that opens an array or object deeper than kMaximumDepth;
// nothing when the text stays within it. Brackets inside strings do not count.
std::optional<std::size_t> tooDeepAt(std::string_view text);

// Parses a whole body; anything malformed, trailing or nested deeper than kMaximumDepth throws
// DecodingError.
nlohmann::json parse(std::string_view body);

// The value must be an object / array, else DecodingError naming `what`.
const nlohmann::json& requireObject(const nlohmann::json& value, std::string_view what);
const nlohmann::json& requireArray(const nlohmann::json& value, std::string_view what);

// Required keys: missing, null or of the wrong type throws DecodingError.
const nlohmann::json& requireKey(const nlohmann::json& object, std::string_view key);
std::string requireString(const nlohmann::json& object, std::string_view key);
std::int64_t requireInt(const nlohmann::json& object, std::string_view key);
double requireNumber(const nlohmann::json& object, std::string_view key);
bool requireBool(const nlohmann::json& object, std::string_view key);
const nlohmann::json& requireObjectKey(const nlohmann::json& object, std::string_view key);
const nlohmann::json& requireArrayKey(const nlohmann::json& object, std::string_view key);

// Optional keys: missing or null reads as nothing; present with the wrong type throws DecodingError.
const nlohmann::json* optionalKey(const nlohmann::json& object, std::string_view key);
std::optional<std::string> optionalString(const nlohmann::json& object, std::string_view key);
std::optional<std::int64_t> optionalInt(const nlohmann::json& object, std::string_view key);
std::optional<double> optionalNumber(const nlohmann::json& object, std::string_view key);
std::optional<bool> optionalBool(const nlohmann::json& object, std::string_view key);

// ISO 8601 date-time texts ("2024-05-01T12:00:00Z"); a text that is no such date throws like a wrong type.
Date requireDate(const nlohmann::json& object, std::string_view key);
std::optional<Date> optionalDate(const nlohmann::json& object, std::string_view key);

// A text that must parse as an absolute URL; returned unchanged.
std::string requireUrl(const nlohmann::json& object, std::string_view key);

// Value conversions with the same rules, for array elements and already-found values.
std::string asString(const nlohmann::json& value, std::string_view what);
std::int64_t asInt(const nlohmann::json& value, std::string_view what);
double asNumber(const nlohmann::json& value, std::string_view what);

// Array access that works with the forward declaration alone.
std::size_t arraySize(const nlohmann::json& array);
const nlohmann::json& arrayElement(const nlohmann::json& array, std::size_t index);

// Decodes the elements of an array with `decode`, at most the first `limit` of them (a server
// that ignores the page size asked for gets no more read than it was asked for); the value must
// be an array, and one element read that fails makes the whole list fail.
template <class Decode>
auto decodeArray(const nlohmann::json& value, std::string_view what, Decode decode,
                 std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    const nlohmann::json& array = requireArray(value, what);
    using Element = std::decay_t<decltype(decode(array))>;
    std::vector<Element> out;
    const std::size_t count = std::min(arraySize(array), limit);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(decode(arrayElement(array, i)));
    return out;
}

} // namespace json
} // namespace quillbrook
