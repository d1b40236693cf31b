#pragma once

#include "app/model/ModelFacet.h"
#include "core/base/Uuid.h"
#include "core/workspace/CodeSnippet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quillbrook {

// The selected project's scratchpad (its note and the note's formatting) and its saved notes and
// snippets. `changed` follows the note, its formatting and the workspace (where the saved notes
// live), and the data message that reports a refused edit.
class NotesFacet : public ModelFacet {
    Q_OBJECT

public:
    explicit NotesFacet(ModelCore& model, QObject* parent = nullptr);

    const std::string& note() const;
    void setNote(const std::string& value);
    const std::optional<std::string>& noteFormatting() const;
    void setNoteFormatting(const std::optional<std::string>& value);
    // The saved notes and snippets, in stored order (none when the project has none).
    std::vector<CodeSnippet> snippets() const;
    std::optional<Uuid> addSnippet(const std::string& body);
    // Its title cut to the marks limit; one past the size limits is refused with a message.
    void updateSnippet(const CodeSnippet& snippet);
    void removeSnippet(const Uuid& id);
    const std::optional<std::string>& dataMessage() const;

    // ---- focus, notes and tools pages ----
    // The scratchpad's text and formatting as one edit, taken or refused together.
    void setNotePair(const std::string& text, const std::optional<std::string>& formatting);

    // What the scratchpad's text and a saved note's body may hold, in UTF-8 bytes, and their
    // formatting, in bytes of the blob, with the messages an edit beyond either is refused with,
    // so an editor can refuse a paste before taking it in.
    struct TextLimit {
        std::size_t bytes = 0;
        const char* message = "";
        std::size_t formattingBytes = 0;
        const char* formattingMessage = "";
        // A saved note's title, in characters (0 for none).
        std::size_t titleCharacters = 0;
    };
    static TextLimit scratchpadLimit();
    static TextLimit noteBodyLimit();
    // The sentences the model refuses a note or snippet edit with (a limit reached). They reach
    // the workspace error like any refused write, but only the notes and tools say them.
    static std::vector<std::string> refusals();
};

} // namespace quillbrook
