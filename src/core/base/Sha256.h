#pragma once

#include <string>
#include <string_view>

namespace quillbrook {

// SHA-256 of the bytes, as 64 lowercase hexadecimal digits in digest order.
std::string sha256Hex(std::string_view bytes);

} // namespace quillbrook
