#pragma once

#include <string_view>
#include <vector>

namespace quillbrook::fuzz {

// The input cut at line feeds into exactly `count` fields: missing fields are empty, and the
// last field keeps the rest of the input, line feeds included. Seeds stay readable text files.
inline std::vector<std::string_view> fields(std::string_view input, std::size_t count) {
    std::vector<std::string_view> out;
    out.reserve(count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const std::size_t end = input.find('\n');
        out.push_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    out.push_back(input);
    return out;
}

} // namespace quillbrook::fuzz
