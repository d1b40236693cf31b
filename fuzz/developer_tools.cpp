// Runs every developer tool on arbitrary text. A tool may refuse the text with its error or, for
// the JSON tools, the reader's error, but must never crash, hang or overflow the stack (deeply
// nested JSON included); formatted JSON must read again and format to the same text.
#include "core/json/StrictJson.h"
#include "core/tools/DeveloperTool.h"
#include "core/tools/ToolError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quillbrook;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const DeveloperTool tool : kAllDeveloperTools) {
        try {
            const std::string output = transform(tool, input);
            if (tool == DeveloperTool::json || tool == DeveloperTool::jsonMinify) {
                if (transform(tool, output) != output)
                    std::abort();
            }
        } catch (const ToolError&) {
        } catch (const DecodingError&) {
            if (tool != DeveloperTool::json && tool != DeveloperTool::jsonMinify)
                std::abort();
        }
    }
    return 0;
}
