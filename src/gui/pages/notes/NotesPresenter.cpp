/*
 * Turns stored notes and the page's state into the values NotesView draws. list() runs the notes
 * through filtered() and builds one row per match with title(), firstLine() and tile(), while
 * editor() and scratchpad() describe the two kinds of detail pane. The functions share no state,
 * so a changed selection, query or text shows only after the values are computed again. Fixed
 * wording leaves here as a key for translation, and what the user wrote leaves as plain text.
 */
#include "gui/pages/notes/NotesPresenter.h"

#include "core/text/CaselessMatch.h"
#include "core/text/Graphemes.h"
#include "core/text/MarkLimit.h"
#include "core/text/Utf8.h"
#include "core/text/Whitespace.h"

namespace quillbrook {

bool NotesPresenter::isCode(std::string_view language) {
    // The comparison is exact, so an empty or unknown language counts as code and gets the code
    // tile and the monospaced editor.
    return language != kPlainText && language != "Markdown";
}

NotesPresenter::Tile NotesPresenter::tile(std::string_view language) {
    if (isCode(language))
        return {"chevron.left.forwardslash.chevron.right", 0.45, 0.4, 0.9};
    return {"note.text", 0.9, 0.7, 0.2};
}

NotesPresenter::Tile NotesPresenter::scratchpadTile() {
    return {"pin.fill", 0.92, 0.55, 0.2};
}

std::string NotesPresenter::firstLine(std::string_view text) {
    return firstLineExcerpt(text, kPreviewCharacters);
}

ShownText NotesPresenter::title(const CodeSnippet& note) {
    // Only the shown title is replaced: editor() passes the stored one on, so the title field
    // still holds "Untitled snippet".
    if (note.title.empty() || note.title == "Untitled snippet")
        return ShownText::key("Untitled note");
    return ShownText::plain(note.title);
}

// The result points into `notes` and holds only while that vector is unchanged. Null means either
// no selection or an id that no note has.
const CodeSnippet* NotesPresenter::selected(const std::vector<CodeSnippet>& notes,
                                            const std::optional<Uuid>& selection) {
    if (!selection)
        return nullptr;
    for (const CodeSnippet& note : notes) {
        if (note.id() == *selection)
            return &note;
    }
    return nullptr;
}

// The pointers refer to the caller's vector, which must outlive them. Walking it backwards puts
// the newest first, as new notes are stored last.
std::vector<const CodeSnippet*> NotesPresenter::filtered(const std::vector<CodeSnippet>& notes,
                                                         const std::string& query,
                                                         const std::string& locale) {
    std::vector<const CodeSnippet*> out;
    out.reserve(notes.size());
    for (auto it = notes.rbegin(); it != notes.rend(); ++it) {
        if (query.empty() || containsIgnoringCase(it->title, query, locale) ||
            containsIgnoringCase(it->body, query, locale))
            out.push_back(&*it);
    }
    return out;
}

NotesPresenter::ListView NotesPresenter::list(const ListState& state) {
    ListView view;
    view.scratchpad.title = ShownText::key("Scratchpad");
    view.scratchpad.detail =
        state.scratchpad.empty() ? ShownText::key("Empty") : ShownText::plain(firstLine(state.scratchpad));
    view.scratchpad.tile = scratchpadTile();
    // This tests the selection alone: an id that matches no note leaves the scratchpad unselected
    // too.
    view.scratchpad.selected = !state.selection;
    // The count ignores the search: with five notes and two matches it still reads "5 saved".
    if (!state.notes.empty())
        // One is its own key: other languages make the word agree with the number.
        view.countHeader =
            state.notes.size() == 1 ? TextKey("1 saved") : TextKey("%lld saved", {state.notes.size()});
    for (const CodeSnippet* note : filtered(state.notes, state.query, state.locale)) {
        Row row;
        // NotesView::renderList dereferences the id of each of these rows unchecked, so it must be
        // set; only the scratchpad's row goes without one.
        row.id = note->id();
        row.title = title(*note);
        // "Shell · make release": the language as stored, then the preview or "Empty". A language
        // is a name, kept as it is in every language, except the kind "Text", which is a word.
        // A preview that starts with marks joins them to the space before it: with that space, it
        // keeps the marks limit too.
        const std::string preview =
            note->body.empty() ? std::string() : MarkLimit::cut(" " + firstLine(note->body)).substr(1);
        if (note->language == kPlainText)
            row.detail = note->body.empty() ? ShownText::key("Text \u00B7 Empty")
                                            : ShownText::key("Text \u00B7 %@", {preview});
        else
            row.detail = note->body.empty() ? ShownText::key("%@ · Empty", {note->language})
                                            : ShownText::plain(note->language + " \u00B7 " + preview);
        row.tile = tile(note->language);
        // A selected note that the search hides has no row, so no entry in the list is marked
        // then.
        row.selected = state.selection && *state.selection == note->id();
        view.rows.push_back(std::move(row));
    }
    // A search in a project without notes counts as no match too; an empty query never does.
    view.noMatches = !state.query.empty() && view.rows.empty();
    return view;
}

NotesPresenter::EditorView NotesPresenter::editor(const EditorState& state) {
    EditorView view;
    view.title = state.note.title;
    view.language = state.note.language;
    view.monospaced = isCode(state.note.language);
    view.tile = tile(state.note.language);
    view.copyEnabled = !state.note.body.empty();
    view.copyTitle = TextKey(state.copied ? "Copied" : "Copy");
    // Counted as the reader sees them, not in bytes: "e" with a combining accent is 1. Zero takes
    // the plural, "0 characters".
    const std::size_t characters = graphemeCount(state.note.body);
    view.footnote = characters == 1 ? TextKey("1 character \u00B7 saved on this computer, never executed")
                                    : TextKey("%lld characters \u00B7 saved on this computer, never executed",
                                              {characters});
    return view;
}

NotesPresenter::ScratchpadView NotesPresenter::scratchpad(const ScratchpadState& state) {
    ScratchpadView view;
    view.copyEnabled = !state.text.empty();
    // Text of spaces alone is not empty, so it can be copied and saved.
    view.saveEnabled = !state.text.empty();
    view.copyTitle = TextKey(state.copied ? "Copied" : "Copy");
    const std::size_t characters = graphemeCount(state.text);
    view.footnote = characters == 1 ? TextKey("1 character") : TextKey("%lld characters", {characters});
    return view;
}

} // namespace quillbrook
