#pragma once

#include <cstddef>

namespace quillbrook {

// A text that holds at most so many UTF-8 bytes refuses a paste that would take it past them, as
// it stands and before anything is inserted, so a paste of megabytes costs nothing: the notes'
// editor and the tools' input ask here. What passes is then cut to the marks limit as the
// editor's document changes (`DocumentMarkLimit`), so one pasted character of a hundred thousand
// marks cannot freeze the editor either.
class PasteLimit {
public:
    // Whether pasting `pasted` bytes in place of `replaced` bytes of a text of `current` bytes
    // takes it past `limit`.
    static bool passes(std::size_t limit, std::size_t current, std::size_t replaced, std::size_t pasted);
};

} // namespace quillbrook
