#pragma once

#include "core/base/Uuid.h"
#include "core/text/TextKey.h"
#include "core/workspace/CodeSnippet.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillbrook {

// What the notes page shows: the list of the scratchpad and the saved notes with its search, and
// the two detail panes (a saved note's editor and the scratchpad). Plain values computed from the
// project's notes and the page's own state; no widgets, no model.
class NotesPresenter {
public:
    // The list's previews hold at most this many characters of a first line.
    static constexpr std::size_t kPreviewCharacters = 60;

    // A tile of the list and the editor's header: its symbol and fixed tint (sRGB, 0…1).
    struct Tile {
        std::string symbol;
        double red = 0;
        double green = 0;
        double blue = 0;
        friend bool operator==(const Tile&, const Tile&) = default;
    };

    struct Row {
        // None for the scratchpad entry.
        std::optional<Uuid> id;
        ShownText title;
        ShownText detail;
        Tile tile;
        bool selected = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct ListState {
        std::vector<CodeSnippet> notes; // stored order, the newest last
        std::string scratchpad;
        std::optional<Uuid> selection;
        std::string query;
        // ICU locale identifier for the search's case rules.
        std::string locale = "en";
    };

    struct ListView {
        Row scratchpad;
        // "%lld saved" with every note of the project; none without notes.
        std::optional<TextKey> countHeader;
        // The notes that match the search, the newest first.
        std::vector<Row> rows;
        bool noMatches = false;
    };

    struct EditorState {
        CodeSnippet note;
        bool copied = false;
    };

    struct EditorView {
        std::string title;
        std::string language;
        bool monospaced = false;
        Tile tile;
        bool copyEnabled = false;
        TextKey copyTitle;
        TextKey footnote; // "%lld characters · saved on this computer, never executed"
    };

    struct ScratchpadState {
        std::string text;
        bool copied = false;
    };

    struct ScratchpadView {
        bool copyEnabled = false;
        bool saveEnabled = false;
        TextKey copyTitle;
        TextKey footnote; // "%lld characters"
    };

    static ListView list(const ListState& state);
    static EditorView editor(const EditorState& state);
    static ScratchpadView scratchpad(const ScratchpadState& state);

    // The note selected by `selection`, or none when no note has that id.
    static const CodeSnippet* selected(const std::vector<CodeSnippet>& notes,
                                       const std::optional<Uuid>& selection);
    // The notes whose title, or else body, holds the query ignoring case, the newest first; every
    // note while the query is empty. The query is used as typed.
    static std::vector<const CodeSnippet*> filtered(const std::vector<CodeSnippet>& notes,
                                                    const std::string& query, const std::string& locale);
    // The language of a note of plain text, as stored.
    static constexpr std::string_view kPlainText = "Text";

    // A code note's language is neither "Text" nor "Markdown".
    static bool isCode(std::string_view language);
    static Tile tile(std::string_view language);
    static Tile scratchpadTile();
    // The first non-empty line without the spaces and tabs around it, cut to 60 characters.
    static std::string firstLine(std::string_view text);
    // A list title: "Untitled note" for an empty title and for the old default "Untitled snippet".
    static ShownText title(const CodeSnippet& note);
};

} // namespace quillbrook
