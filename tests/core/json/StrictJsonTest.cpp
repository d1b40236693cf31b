/*
 * Checks the nesting limit of the JSON reader at its exact boundary. The depth scan and the parser
 * are run on the same texts, and both must name the same offset for the first bracket that goes
 * too deep.
 */
#include "core/json/StrictJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace quillbrook {
namespace {

// Builds balanced text of the given depth; nested(2) is "[[]]".
std::string nested(std::size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

// Arrays and objects deeper than the limit are refused before the parser builds anything, at the
// first bracket past it; brackets in strings are text.
TEST(StrictJsonTest, NestingIsRefusedPastTheLimit) {
    constexpr std::size_t limit = json::kMaximumDepth;
    std::string objects;
    for (std::size_t i = 0; i < limit; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(limit, '}');
    // Offsets count from zero, so in plain arrays the first bracket too many sits at index limit.
    // For the wrapped objects, the outer bracket takes one level and each {"a": is five characters
    // long. With a limit of 3, the braces stand at 1, 6 and 11, and the one at 11 is the fourth
    // level: (3 - 1) * 5 + 1.
    const struct {
        const char* name;
        std::string text;
        std::optional<std::size_t> tooDeepAt;
    } cases[] = {
        {"arrays at the limit", nested(limit), std::nullopt},
        {"arrays one past it", nested(limit + 1), limit},
        {"objects at the limit", objects, std::nullopt},
        {"objects one past it", "[" + objects + "]", (limit - 1) * 5 + 1},
        {"brackets in a string", "[\"" + std::string(limit + 1, '[') + "\"]", std::nullopt},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(limit + 1, '{') + "\"]",
         std::nullopt},
        {"siblings do not add up", "[" + nested(limit - 1) + "," + nested(limit - 1) + "]", std::nullopt},
        {"stray closers do not make room", std::string(10, ']') + nested(limit + 1), 10 + limit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(json::tooDeepAt(c.text), c.tooDeepAt) << c.name;
        if (c.tooDeepAt) {
            try {
                json::parse(c.text);
                ADD_FAILURE() << c.name << " parsed";
            } catch (const DecodingError& error) {
                // The exception must carry the offset that the scan reported.
                EXPECT_EQ(error.syntaxOffset(), c.tooDeepAt) << c.name;
            }
        } else if (c.text.front() != ']') {
            EXPECT_NO_THROW(json::parse(c.text)) << c.name;
        }
    }
}

} // namespace
} // namespace quillbrook
