/*
 * Checks how stored notes, a search query, a selection and the scratchpad's text become the values
 * the notes page shows. The tests fill plain state structs, call the presenter's static functions
 * and compare what comes back, so no widget is built. A shown text is either plain, as typed or
 * stored, or a key for the text tables, and the expectations tell the two apart. Notes are stored
 * oldest first and listed newest first, so without a query the last note is row 0.
 */
#include "gui/pages/notes/NotesPresenter.h"

#include "support/MarkedText.h"

#include <gtest/gtest.h>

namespace quillbrook {
namespace {

CodeSnippet savedNote(std::string title, std::string language, std::string body) {
    return CodeSnippet(std::move(title), std::move(language), std::move(body));
}

// A keyed title gets the prefix "key:", so the key "Untitled note" cannot pass for a note whose
// typed title has the same words. A title that is not plain must hold a key, since textKey() is
// dereferenced unchecked.
std::vector<std::string> rowTitles(const NotesPresenter::ListView& view) {
    std::vector<std::string> out;
    for (const auto& row : view.rows)
        out.push_back(row.title.plainText() ? *row.title.plainText() : "key:" + row.title.textKey()->key);
    return out;
}

// Leading line breaks are skipped, CRLF and U+2028 included; the first line left is trimmed and
// cut to 60 characters. In the third case the breaks go first, then the tabs around "Tabbed". The
// accented e is two code points and three bytes but one character, so 59 of the 70 b's still fit
// after it.
TEST(NotesPresenterTest, FirstLinePreviews) {
    const struct {
        std::string text;
        std::string preview;
    } cases[] = {
        {"\n\nShip it\nmore", "Ship it"},
        {"   \nlater text", ""}, // a first line of spaces previews nothing
        {"\r\n\u2028\tTabbed\t\r\nx", "Tabbed"},
        {std::string(80, 'a'), std::string(60, 'a')},
        {"\n\n\n", ""},
        {"", ""},
        {"e\u0301" + std::string(70, 'b'), "e\u0301" + std::string(59, 'b')}, // characters, not bytes
        {"only line", "only line"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotesPresenter::firstLine(c.text), c.preview) << c.text;
}

TEST(NotesPresenterTest, ListsNewestFirstAndSearchesTitleAndBody) {
    const std::vector<CodeSnippet> notes{
        savedNote("Release plan", "Markdown", "steps"),
        savedNote("Deploy", "Shell", "make release"),
        savedNote("Groceries", "Text", "milk"),
    };
    // No selection is set, which stands for the open scratchpad, so its entry is the selected one.
    NotesPresenter::ListState state;
    state.notes = notes;
    auto view = NotesPresenter::list(state);
    EXPECT_EQ(rowTitles(view), (std::vector<std::string>{"Groceries", "Deploy", "Release plan"}));
    EXPECT_EQ(view.countHeader, TextKey("%lld saved", {3}));
    EXPECT_TRUE(view.scratchpad.selected);

    // The match ignores case and looks in both fields: "Release plan" is found by its title,
    // "Deploy" by its body "make release".
    state.query = "REL";
    view = NotesPresenter::list(state);
    EXPECT_EQ(rowTitles(view), (std::vector<std::string>{"Deploy", "Release plan"}));
    EXPECT_EQ(view.countHeader, TextKey("%lld saved", {3})) << "counts every note, not the matches";
    // One has its own key, for the languages whose words agree with the number.
    NotesPresenter::ListState one;
    one.notes = {notes[0]};
    EXPECT_EQ(NotesPresenter::list(one).countHeader, TextKey("1 saved"));
    // This still looks at the view of the "REL" search, not at the single-note list above.
    EXPECT_FALSE(view.noMatches);

    // A lone space is searched for literally, not taken as an absent query: it occurs in the title
    // "Release plan" and in the body "make release", but nowhere in "Groceries" or "milk".
    state.query = " ";
    EXPECT_EQ(rowTitles(NotesPresenter::list(state)), (std::vector<std::string>{"Deploy", "Release plan"}));

    state.query = "zzz";
    view = NotesPresenter::list(state);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_TRUE(view.noMatches);
    EXPECT_EQ(view.scratchpad.title, ShownText::key("Scratchpad")) << "the scratchpad is never filtered";
}

TEST(NotesPresenterTest, WithoutNotesOnlyTheScratchpadShows) {
    NotesPresenter::ListState state;
    state.scratchpad = "\n\n";
    auto view = NotesPresenter::list(state);
    EXPECT_FALSE(view.countHeader);
    EXPECT_TRUE(view.rows.empty());
    EXPECT_FALSE(view.noMatches);
    EXPECT_EQ(view.scratchpad.detail, ShownText::plain("")) << "only line breaks preview as nothing";
    // Emptiness is judged on the text itself, not on its preview: two line breaks gave a plain
    // empty detail, while no text at all gives the key "Empty". With a query, noMatches is true
    // even though there are no notes to search.
    state.scratchpad.clear();
    state.query = "x";
    view = NotesPresenter::list(state);
    EXPECT_EQ(view.scratchpad.detail, ShownText::key("Empty"));
    EXPECT_TRUE(view.noMatches);
}

TEST(NotesPresenterTest, RowsShowTitlesDetailsTilesAndTheSelection) {
    const std::vector<CodeSnippet> notes{
        savedNote("", "Text", ""),
        savedNote("Untitled snippet", "Shell", "make release\nmore"),
        savedNote("   ", "Markdown", "# Heading"),
    };
    NotesPresenter::ListState state;
    state.notes = notes;
    // The middle note is selected because it keeps index 1 when the order is reversed; notes[0]
    // turns up as rows[2] and notes[2] as rows[0].
    state.selection = notes[1].id();
    const auto view = NotesPresenter::list(state);
    ASSERT_EQ(view.rows.size(), 3u);
    EXPECT_EQ(view.rows[0].title, ShownText::plain("   ")) << "a blank title stays as typed";
    // The stored title "Untitled snippet" counts as untitled just like an empty one, and both show
    // the translatable key.
    EXPECT_EQ(view.rows[1].title, ShownText::key("Untitled note"));
    EXPECT_EQ(view.rows[2].title, ShownText::key("Untitled note"));
    EXPECT_EQ(view.rows[1].detail, ShownText::plain("Shell \u00B7 make release"));
    EXPECT_EQ(view.rows[2].detail, ShownText::key("Text \u00B7 Empty"));
    EXPECT_EQ(view.rows[1].tile.symbol, "chevron.left.forwardslash.chevron.right");
    EXPECT_EQ(view.rows[0].tile.symbol, "note.text");
    EXPECT_FALSE(view.rows[0].selected);
    EXPECT_TRUE(view.rows[1].selected);
    EXPECT_FALSE(view.scratchpad.selected);
}

// A language is a name, shown as stored; the kind "Text" is a word of the text tables.
TEST(NotesPresenterTest, RowDetailsNameTheKindAndThePreview) {
    // Which parts need translating decides the form of the detail. "Text" and "Empty" are words,
    // so they belong to a key; a language name or a preview is passed into the key as an argument.
    // A language with a preview has nothing to translate and is plain.
    const struct {
        const char* language;
        std::string body;
        ShownText detail;
    } cases[] = {
        {"Text", "", ShownText::key("Text \u00B7 Empty")},
        {"Text", "milk\neggs", ShownText::key("Text \u00B7 %@", {"milk"})},
        {"Shell", "", ShownText::key("%@ \u00B7 Empty", {"Shell"})},
        {"Markdown", "# Heading", ShownText::plain("Markdown \u00B7 # Heading")},
        // Marks at the start of a body join the space before the preview: with it, they keep the
        // marks limit.
        {"Text", test::withMarks(65, ""), ShownText::key("Text \u00B7 %@", {test::withMarks(64, "")})},
        {"Shell", test::withMarks(65, ""), ShownText::plain("Shell \u00B7 " + test::withMarks(64, ""))},
    };
    for (const auto& c : cases) {
        NotesPresenter::ListState state;
        state.notes = {savedNote("Note", c.language, c.body)};
        const auto view = NotesPresenter::list(state);
        ASSERT_EQ(view.rows.size(), 1u);
        EXPECT_EQ(view.rows[0].detail, c.detail) << c.language << " " << c.body.size() << " bytes";
    }
}

TEST(NotesPresenterTest, AStaleSelectionHighlightsNothing) {
    const std::vector<CodeSnippet> notes{savedNote("a", "Text", "")};
    NotesPresenter::ListState state;
    state.notes = notes;
    // An id that no note has differs from no selection at all: the scratchpad is not highlighted
    // either.
    state.selection = Uuid::random();
    const auto view = NotesPresenter::list(state);
    EXPECT_FALSE(view.rows[0].selected);
    EXPECT_FALSE(view.scratchpad.selected);
    EXPECT_EQ(NotesPresenter::selected(notes, state.selection), nullptr);
    // The result points into the list that was passed in, not at a copy, so it is usable only
    // while that list stays unchanged.
    EXPECT_EQ(NotesPresenter::selected(notes, notes[0].id()), &notes[0]);
}

TEST(NotesPresenterTest, PanesCountCharactersAndEnableTheirButtons) {
    // Two regional indicators that form one flag, hence one character. With the accented e and the
    // line break, the third case counts 3 characters in 12 bytes.
    const std::string flag = "\U0001F1EA\U0001F1F8";
    const struct {
        std::string body;
        std::int64_t characters;
        bool enabled;
    } cases[] = {
        {"", 0, false},
        {"e\u0301", 1, true},
        {"e\u0301" + flag + "\n", 3, true},
        {"  \n", 3, true}, // spaces and breaks are not empty
    };
    for (const auto& c : cases) {
        // The second member is the copied state: false titles the button "Copy", true titles it
        // "Copied", as the last two checks show.
        NotesPresenter::EditorState editorState{savedNote("t", "Shell", c.body), false};
        const auto editor = NotesPresenter::editor(editorState);
        EXPECT_EQ(editor.footnote,
                  c.characters == 1 ? TextKey("1 character \u00B7 saved on this computer, never executed")
                                    : TextKey("%lld characters \u00B7 saved on this computer, never executed",
                                              {c.characters}));
        EXPECT_EQ(editor.copyEnabled, c.enabled);
        const auto pad = NotesPresenter::scratchpad({c.body, false});
        EXPECT_EQ(pad.footnote,
                  c.characters == 1 ? TextKey("1 character") : TextKey("%lld characters", {c.characters}));
        EXPECT_EQ(pad.copyEnabled, c.enabled);
        EXPECT_EQ(pad.saveEnabled, c.enabled);
    }
    EXPECT_EQ(NotesPresenter::scratchpad({"x", true}).copyTitle, TextKey("Copied"));
    EXPECT_EQ(NotesPresenter::editor({savedNote("t", "Text", "x"), false}).copyTitle, TextKey("Copy"));
}

TEST(NotesPresenterTest, CodeNotesAreMonospaced) {
    // Runs over the languages the model offers, so one added there is expected to be monospaced
    // unless it is also named as prose here.
    for (const std::string_view language : CodeSnippet::languages) {
        const bool prose = language == "Text" || language == "Markdown";
        EXPECT_EQ(NotesPresenter::editor({savedNote("", std::string(language), ""), false}).monospaced,
                  !prose)
            << language;
    }
}

} // namespace
} // namespace quillbrook
