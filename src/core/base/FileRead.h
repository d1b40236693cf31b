#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace quillbrook {

// Reads a regular file, at most `limit` + 1 bytes of it: a result longer than `limit` means the
// file is larger than that. The file is opened without blocking and must be a regular file once
// open (symbolic links are followed), so a FIFO or a device is refused instead of hanging or
// streaming without end. Throws std::filesystem::filesystem_error when the file cannot be
// opened or read or is not a regular file.
std::string readRegularFile(const std::filesystem::path& file, std::size_t limit);

} // namespace quillbrook
