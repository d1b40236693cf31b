#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillbrook {

// Base64 of RFC 4648: standard alphabet, with padding, no line breaks.
std::string base64Encode(std::string_view bytes);

// Strict decoding: nothing unless the text is exactly what base64Encode writes for some bytes
// (length a multiple of four, padding only at the end, unused bits zero, no white space).
std::optional<std::string> base64Decode(std::string_view text);

// The number of bytes `text` decodes to, read from its length and padding alone.
std::size_t base64DecodedSize(std::string_view text);

} // namespace quillbrook
