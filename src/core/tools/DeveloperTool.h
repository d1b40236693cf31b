#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// The twelve local text transforms of the tools page, in the order of its list. The raw value is
// the tool's title and its identity.
enum class DeveloperTool {
    json,
    jsonMinify,
    base64Encode,
    base64Decode,
    urlEncode,
    urlDecode,
    jwt,
    sha256,
    uuid,
    timestamp,
    isoToUnix,
    numberBase,
};

inline constexpr std::array<DeveloperTool, 12> kAllDeveloperTools{
    DeveloperTool::json,         DeveloperTool::jsonMinify, DeveloperTool::base64Encode,
    DeveloperTool::base64Decode, DeveloperTool::urlEncode,  DeveloperTool::urlDecode,
    DeveloperTool::jwt,          DeveloperTool::sha256,     DeveloperTool::uuid,
    DeveloperTool::timestamp,    DeveloperTool::isoToUnix,  DeveloperTool::numberBase,
};

// Inputs longer than this many UTF-8 bytes are refused by every tool.
inline constexpr std::size_t kDeveloperToolInputLimit = 1'000'000;
// Results longer than this many UTF-8 bytes are refused by every tool. Four times the input's limit:
// a tool whose result grows with its input at most threefold (URL encode; Base64 encode by 4/3)
// gives its result for every input it takes, and only a pretty layout of deep nesting, whose
// indentation grows with the depth of every value, goes past it.
inline constexpr std::size_t kDeveloperToolResultLimit = 4 * kDeveloperToolInputLimit;

// "Format JSON", "Minify JSON", "Base64 encode", …: the title shown on the page.
std::string_view rawValue(DeveloperTool tool);
// The tool whose title is exactly `text` (case and spacing included); nothing for any other text.
std::optional<DeveloperTool> developerToolFromRawValue(std::string_view text);
// The symbol name of the tool's list row ("curlybraces", "textformat.abc", …).
std::string_view icon(DeveloperTool tool);
// The placeholder of the input field.
std::string_view example(DeveloperTool tool);
// False for `uuid` alone, which ignores its input.
bool needsInput(DeveloperTool tool);

// Runs the tool on the user's text and returns the result. Pure and synchronous: no state, no
// files, no network, and nothing of the input is logged. Throws ToolError; the two JSON tools
// throw JsonTextError (what is wrong and where) instead when the text is not JSON. An input past
// kDeveloperToolInputLimit and a result past kDeveloperToolResultLimit are refused, and the work
// of a call grows with its input alone. A character of the result with more marks than the panel
// draws (`MarkLimit`; plain ASCII can decode to one) is cut to the limit; `cut`, when given, says
// whether anything was.
std::string transform(DeveloperTool tool, std::string_view input, bool* cut = nullptr);

} // namespace quillbrook
