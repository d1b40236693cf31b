/*
 * Replaces and copies files through a temporary beside the target, and clears up temporaries that
 * an interrupted run left behind. Writing and copying share replaceAtomically, which resolves
 * links, creates the temporary, lets a callback fill it and renames it into place. The cleanup
 * recognises leftovers by the name pattern built there, so the pattern and atomicWriteTarget must
 * change together. Failures travel as std::system_error carrying errno, while the cleanup
 * functions answer 0 when the folder or link cannot be read.
 */
#include "core/base/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include <functional>
#include <vector>

namespace quillbrook {
namespace atomic_file_detail {

// Takes errno as it stands, so it must follow the failed call directly, or the caller sets errno
// first. Being noreturn, it may also end a function that has to return a value.
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Gives up ownership: the destructor sees -1 and closes nothing.
    int release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Loops because write may take fewer bytes than offered; each round continues after the bytes
// already taken. A signal that interrupts the call before anything is written only causes another
// try. With size 0 nothing is written.
void writeAll(int file, const char* bytes, std::size_t size, const std::string& temporary) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(file, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwErrno("cannot write " + temporary);
        }
        written += static_cast<std::size_t>(n);
    }
}

// Replaces `path` with what `fill` writes into a temporary file beside it (given its descriptor
// and name): written with `mode`, flushed, renamed over the target, the folder flushed. When `path`
// is a symbolic link, all of that happens where the link leads, and the link stays. On any
// failure, `fill`'s included, the temporary goes and the target stays as it was.
void replaceAtomically(const std::filesystem::path& link, mode_t mode,
                       const std::function<void(int file, const std::string& temporary)>& fill) {
    const std::filesystem::path path = finalLinkTarget(link);
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // The temporary sits in the target's own folder because rename cannot cross file systems. For
    // "notes.txt" the name is ".notes.txt.quillbrook-partial-" plus six characters, which mkstemp
    // fills into the string in place.
    std::string pattern =
        (folder / ("." + path.filename().string() + kAtomicWriteMarker + "XXXXXX")).string();
    FileDescriptor file(::mkstemp(pattern.data()));
    if (file.get() < 0)
        throwErrno("cannot create a temporary file beside " + path.string());
    const std::string temporary = pattern;
    try {
        // mkstemp creates the file with its own restrictive mode; fchmod then sets the wanted one
        // exactly, unaffected by the umask.
        if (::fchmod(file.get(), mode) != 0)
            throwErrno("cannot set the mode of " + temporary);
        fill(file.get(), temporary);
        // The data must reach the disk before the rename, or a crash could leave the new name on
        // incomplete contents. release comes before close so that the destructor does not close
        // the same number twice, even when close fails.
        if (::fsync(file.get()) != 0 || ::close(file.release()) != 0)
            throwErrno("cannot flush " + temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            throwErrno("cannot replace " + path.string());
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // Flushing the folder makes the rename itself durable. The target is already replaced by now,
    // so a failure here is not reported.
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

} // namespace atomic_file_detail

std::filesystem::path finalLinkTarget(const std::filesystem::path& path) {
    // As many links as the system itself follows in one path before it gives up.
    constexpr int kMaxLinks = 40;
    std::filesystem::path current = path;
    // The count starts at 0 and includes the limit, so a chain of exactly 40 links still has its
    // end examined; a 41st link leads to ELOOP.
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return current; // nothing there yet, or a link to nothing: written where it leads
            atomic_file_detail::throwErrno("cannot look at " + current.string());
        }
        if (!S_ISLNK(status.st_mode))
            return current;
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error)
            throw std::system_error(error, "cannot read the link " + current.string());
        // A relative link counts from the folder that holds it: "/a/link" pointing to "../b/f"
        // becomes "/a/../b/f".
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    atomic_file_detail::throwErrno("too many links from " + path.string());
}

std::optional<std::string_view> atomicWriteTarget(std::string_view name) {
    constexpr std::size_t kRandom = 6; // the "XXXXXX" of the pattern below
    const std::string_view marker = kAtomicWriteMarker;
    // The length test comes first because the subtractions below are unsigned and would wrap on a
    // short name. It also demands at least one character of target name.
    if (name.size() < 1 + 1 + marker.size() + kRandom || name.front() != '.' ||
        name.substr(name.size() - kRandom - marker.size(), marker.size()) != marker)
        return std::nullopt;
    for (const char c : name.substr(name.size() - kRandom))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return std::nullopt;
    // ".a.json.quillbrook-partial-Ab12Cd" has 33 characters; taking off the dot, the 20 of the
    // marker and the 6 random ones leaves "a.json". The result is a view into name and lives only
    // as long as the caller's text.
    return name.substr(1, name.size() - 1 - marker.size() - kRandom);
}

// A leftover and the temporary of a write still under way look the same here, so call this only
// while nothing is writing to the accepted targets.
std::size_t removeInterruptedWrites(const std::filesystem::path& folder,
                                    const std::function<bool(std::string_view target)>& isOurs) {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return 0;
    std::size_t removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        const std::optional<std::string_view> target = atomicWriteTarget(name);
        // is_regular_file follows links, so a link to a regular file would pass it; the separate
        // is_symlink test keeps links out.
        if (!target || !isOurs(*target) || !entry.is_regular_file(error) || entry.is_symlink(error))
            continue;
        if (std::filesystem::remove(entry.path(), error))
            ++removed;
    }
    return removed;
}

std::size_t removeInterruptedWritesThroughLink(const std::filesystem::path& file) {
    std::filesystem::path target;
    try {
        target = finalLinkTarget(file);
    } catch (const std::system_error&) {
        return 0;
    }
    // When the path is no link, its temporaries lie in its own folder, which
    // removeInterruptedWrites covers when called for that folder.
    if (target == file)
        return 0;
    const std::string name = target.filename().string();
    return removeInterruptedWrites(target.has_parent_path() ? target.parent_path()
                                                            : std::filesystem::path("."),
                                   [&name](std::string_view written) { return written == name; });
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    atomic_file_detail::replaceAtomically(path, mode, [bytes](int file, const std::string& temporary) {
        atomic_file_detail::writeAll(file, bytes.data(), bytes.size(), temporary);
    });
}

void copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to, mode_t mode) {
    using namespace atomic_file_detail;
    // Opened without blocking and taken only as a regular file, so a FIFO or a device is refused
    // rather than waited on or copied without end.
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (source.get() < 0)
        throwErrno("cannot open " + from.string());
    struct stat status {};
    // Checks the open descriptor, not the path, so the file examined is the one read. This happens
    // before replaceAtomically, so a refused source creates no temporary.
    if (::fstat(source.get(), &status) != 0)
        throwErrno("cannot read " + from.string());
    if (!S_ISREG(status.st_mode)) {
        // fstat succeeded and left no error behind, so one is chosen for throwErrno to report.
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        throwErrno("not a regular file: " + from.string());
    }
    // Copies in pieces of 64 KiB, so memory use does not grow with the file. A read error thrown
    // midway makes replaceAtomically remove the temporary and leave the target alone.
    replaceAtomically(to, mode, [&source, &from](int file, const std::string& temporary) {
        std::vector<char> buffer(64 * 1024);
        for (;;) {
            const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throwErrno("cannot read " + from.string());
            }
            if (n == 0)
                return;
            writeAll(file, buffer.data(), static_cast<std::size_t>(n), temporary);
        }
    });
}

// An existing folder is no error and is made private as well. Only the last folder gets 0700;
// parents created on the way keep their default mode.
void ensurePrivateDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::system_error(error, "cannot create " + folder.string());
    if (::chmod(folder.c_str(), 0700) != 0)
        atomic_file_detail::throwErrno("cannot make " + folder.string() + " private");
}

} // namespace quillbrook
