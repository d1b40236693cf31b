#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace quillbrook {

// Replaces `path` with `bytes` so that a reader sees either the old file or the whole new one:
// a temporary file in the same folder is written with `mode`, flushed to disk, renamed over the
// target, and the folder is flushed too. A `path` that is a symbolic link (as dotfile managers
// make them) stays one: the file it leads to is replaced in the same way, in its own folder, and
// a link to nothing makes that file. Throws std::system_error and leaves the old file intact on any
// failure (a loop of links is ELOOP).
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

// Where the atomic writes above put the file named `path`: `path` itself, or, when it is a
// symbolic link, the end of its chain of links (whether or not a file stands there). Links in the
// folders above are left to the system. Throws std::system_error: ELOOP for a loop of links, or
// when the name cannot be looked at.
std::filesystem::path finalLinkTarget(const std::filesystem::path& path);

// Copies the regular file `from` to `to` byte for byte in the same way: a reader, or a folder left
// after a crash or a full disk, sees either no `to` (only a temporary of the marked name beside
// it) or the whole copy. Symbolic links are followed; a FIFO or a device is refused. Throws
// std::system_error.
void copyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                        mode_t mode = 0600);

// What names the temporary files of `writeFileAtomically` as this program's own, so that no file
// of the user's (".workspace.json.backup", ".settings.json.before") is ever taken for one.
inline constexpr const char* kAtomicWriteMarker = ".quillbrook-partial-";

// When `name` is that of a temporary file `writeFileAtomically` writes beside its target (and
// leaves behind when cut off before its rename), the target's name: the exact form
// "." + target + kAtomicWriteMarker + the six letters or digits `mkstemp` chose, nothing looser.
std::optional<std::string_view> atomicWriteTarget(std::string_view name);

// Removes from `folder` the temporaries of interrupted atomic writes whose target `isOurs`
// accepts: regular files of that exact name only, never a folder or what a link points to.
// Returns how many went; a folder that cannot be read removes nothing.
std::size_t removeInterruptedWrites(const std::filesystem::path& folder,
                                    const std::function<bool(std::string_view target)>& isOurs);

// The same for the temporaries of `file` written where it leads when it is a symbolic link (see
// `finalLinkTarget`); nothing when it is none, or the link cannot be followed.
std::size_t removeInterruptedWritesThroughLink(const std::filesystem::path& file);

// Creates the folder (and its parents) when missing and makes it private to the user (0700).
// Throws std::system_error.
void ensurePrivateDirectory(const std::filesystem::path& folder);

} // namespace quillbrook
