/*
 * Reads a file through one descriptor: opens it, checks with fstat what was really opened, then
 * reads until the end or one byte past the limit. Failures leave as filesystem_error carrying the
 * errno value.
 */
#include "core/base/FileRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace quillbrook {
namespace file_read_detail {

[[noreturn]] void throwReadError(const char* what, const std::filesystem::path& path, int error) {
    throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

} // namespace file_read_detail

std::string readRegularFile(const std::filesystem::path& file, std::size_t limit) {
    using namespace file_read_detail;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer, so the type check below is
    // reached.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throwReadError("Cannot open the file", file, errno);
    // Closes the descriptor on the normal return and on every throw below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        throwReadError("Cannot read the file", file, errno);
    // A directory can be opened read-only, so it has to be refused here.
    if (S_ISDIR(status.st_mode))
        throwReadError("Cannot read the file", file, EISDIR);
    if (!S_ISREG(status.st_mode))
        throwReadError("Not a regular file", file, EINVAL);

    const std::size_t wanted = limit + 1;
    std::string bytes;
    // The size may change while reading; it only sizes the first allocation.
    bytes.resize(std::min(wanted, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0))));
    std::size_t filled = 0;
    while (filled < wanted) {
        // Also grows a buffer that the reported size filled exactly, because only a read returning
        // 0 proves the end. A reported size of 0 starts at 4096 bytes, or `wanted` if smaller.
        if (filled == bytes.size())
            bytes.resize(std::min(wanted, std::max<std::size_t>(bytes.size() * 2, 4096)));
        const ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            throwReadError("Cannot read the file", file, errno);
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace quillbrook
