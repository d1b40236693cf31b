// The strict JSON readers: a body either parses or fails with DecodingError, and every reader,
// applied to every member of an object and every element of an array, either gives a value of
// its type or fails with DecodingError.
#include "core/base/Date.h"
#include "core/base/Url.h"
#include "core/json/StrictJson.h"
#include "support/FuzzChecks.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace quillbrook;

namespace {

// Runs a reader, which may only fail with DecodingError.
template <class Read>
void read(Read&& reader) {
    try {
        reader();
    } catch (const DecodingError&) {
    } catch (const std::exception& error) {
        fuzz::fail("a strict reader threw something other than DecodingError", error.what());
    }
}

void readMember(const nlohmann::json& object, const std::string& key) {
    read([&] { json::requireKey(object, key); });
    read([&] { json::requireString(object, key); });
    read([&] { json::requireInt(object, key); });
    read([&] { fuzz::check(std::isfinite(json::requireNumber(object, key)), "a number reads as not finite"); });
    read([&] { json::requireBool(object, key); });
    read([&] { json::requireObjectKey(object, key); });
    read([&] { json::requireArrayKey(object, key); });
    read([&] { json::optionalKey(object, key); });
    read([&] { json::optionalString(object, key); });
    read([&] { json::optionalInt(object, key); });
    read([&] { json::optionalNumber(object, key); });
    read([&] { json::optionalBool(object, key); });
    read([&] {
        const Date date = json::requireDate(object, key);
        // A date read from text is written back as the same second.
        const auto again = parseIso8601(formatIso8601(date));
        fuzz::check(again && std::floor(unixSeconds(*again)) == std::floor(unixSeconds(date)),
                    "a date read from JSON does not survive writing");
    });
    read([&] { json::optionalDate(object, key); });
    read([&] { fuzz::check(parseUrl(json::requireUrl(object, key)).has_value(), "an accepted URL does not parse"); });
}

void readValue(const nlohmann::json& value, int depth) {
    read([&] { json::asString(value, "value"); });
    read([&] { json::asInt(value, "value"); });
    read([&] { json::asNumber(value, "value"); });
    if (depth > 3)
        return;
    read([&] {
        const nlohmann::json& object = json::requireObject(value, "object");
        for (const auto& [key, member] : object.items()) {
            readMember(object, key);
            readValue(member, depth + 1);
        }
        readMember(object, "absent");
    });
    read([&] {
        json::decodeArray(value, "array", [&](const nlohmann::json& element) {
            readValue(element, depth + 1);
            return 0;
        });
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    nlohmann::json value;
    try {
        value = json::parse(input);
    } catch (const DecodingError&) {
        return 0;
    } catch (const std::exception& error) {
        fuzz::fail("parse threw something other than DecodingError", error.what());
    }
    readValue(value, 0);
    return 0;
}
