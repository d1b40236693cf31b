// Renders the focus, notes and tools pages with realistic data in both appearances, at the three
// panel sizes and in English and Spanish, to PNGs for people to look at. It asserts only that each
// picture was written.

#include "core/notes/NoteFormatting.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/pages/focus/FocusView.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/tools/ToolsView.h"

#include "support/Gallery.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <QLineEdit>

#include <functional>
#include <memory>

namespace quillbrook {
namespace {

// Wednesday 2026-09-16 10:24 UTC.
const Date kFocusNotesToolsNow = dateFromUnixSeconds(1789553040);

// A formatted note: a title, bold and highlighted words, code and a checklist.
RichText galleryFormattedNote() {
    // Each style starts from the fallback and changes only what sets it apart, so the other
    // attributes stay equal across the note.
    TextStyle title = TextStyle::fallback();
    title.pointSize = 20;
    title.weight = 600;
    TextStyle bold = TextStyle::fallback();
    bold.weight = 700;
    TextStyle marked = TextStyle::fallback();
    marked.background = TextColor::named(NamedColor::yellow, 0.35);
    TextStyle red = TextStyle::fallback();
    red.foreground = TextColor::named(NamedColor::red);
    TextStyle code = TextStyle::fallback();
    code.font = FontRole::monospaced;
    code.pointSize = 12.5;
    RichText note;
    // Appends a piece of text with its style, keeping the runs and the text in step: the first
    // call adds run {12, 0} for the 12 characters of the title line, the next adds {5, 1} for
    // "Ship ".
    const auto add = [&note](const std::string& text, const TextStyle& style) {
        // Pushed before the run, whose index is the size of the list less one and so points at
        // this style.
        note.styles.push_back(style);
        // A run's length counts UTF-16 units, as QString does, while text holds UTF-8 bytes. The
        // checklist piece is 35 units but 39 bytes, because each box sign takes one unit and three
        // bytes; using text.size() would push later runs out of place.
        note.runs.push_back({static_cast<std::uint32_t>(QString::fromStdString(text).size()),
                             static_cast<std::uint32_t>(note.styles.size() - 1)});
        note.text += text;
    };
    add("Release 2.4\n", title);
    add("Ship ", TextStyle::fallback());
    add("before Friday", bold);
    add(", after the ", TextStyle::fallback());
    add("migration check", marked);
    add(".\n", TextStyle::fallback());
    add("make release VERSION=2.4\n", code);
    add("\u2611 Changelog\n\u2610 Announce on the blog\n", TextStyle::fallback());
    add("Do not deploy on a weekend.", red);
    // The fallback style has been added four times by now, once for each plain piece. The note is
    // normalized only when the runs cover the whole text.
    return note.normalized();
}

// Each page as the panel shows it, in the content area of each size.
void renderFocusNotesToolsPage(const QString& area, const char* name,
                               const std::function<QWidget*(QWidget&)>& build) {
    // build is held by reference, so it must be called before render returns. It is called for
    // each variant and makes a new page every time.
    test::Gallery::render(area, QString::fromUtf8(name), [&build](QWidget& sheet) {
        test::Gallery::columnOf(sheet)->addWidget(build(sheet));
    });
}

// Draws the page once for each stage of a session: ready, running, paused and completed, then
// ready again with a corrected length. The sessions are brought to their stage by the same calls a
// user's actions lead to, at times counted back from the fixed now.
TEST(FocusNotesToolsGalleryTest, FocusPage) {
    // Started 21 minutes ago and paused a minute ago, so 20 of its 50 minutes have passed and 30
    // are left, however long the pause lasts.
    FocusSession paused(50);
    paused.start(kFocusNotesToolsNow - Seconds(1260));
    paused.pause(kFocusNotesToolsNow - Seconds(60));
    // 412 of 1500 seconds have gone, which leaves 1088, or 18:08 on the clock.
    FocusSession running(25);
    running.start(kFocusNotesToolsNow - Seconds(412));
    // Started exactly 25 minutes ago, so now is the first instant at which the full length has
    // passed. reconcile() is what brings the session up to that instant.
    FocusSession completed(25);
    completed.start(kFocusNotesToolsNow - Seconds(1500));
    completed.reconcile(kFocusNotesToolsNow);
    // "focus-range": a length under the stepper's minimum was typed and corrected.
    for (const auto& [name, session] :
         {std::pair{"focus-ready", FocusSession(25)}, std::pair{"focus-running", running},
          std::pair{"focus-paused", paused}, std::pair{"focus-completed", completed},
          std::pair{"focus-range", FocusSession(25)}}) {
        // name is a const char*, and == on two of those would compare addresses; the string_view
        // makes it compare the characters.
        const bool refused = std::string_view(name) == "focus-range";
        // session is copied by an initialised capture, because before C++20 a structured binding
        // cannot be captured by its bare name.
        renderFocusNotesToolsPage(
            QStringLiteral("focus"), name, [session = session, refused](QWidget& sheet) {
                FocusPresenter::State state;
                state.focus = session;
                if (refused) {
                    // The field holds the minimum, as it does after the correction, and the flag
                    // alone says that something else was typed.
                    state.customMinutes = FocusPresenter::kCustomMinimum;
                    state.customRefused = true;
                }
                state.now = kFocusNotesToolsNow;
                state.intent = "Ship the billing page and its release notes";
                state.locale = AppStrings::languageCode();
                // A week of history, ten minutes longer for each day further back: 25 minutes
                // today, 35 yesterday, up to 85 six days ago. Day 2 is left out so that the chart
                // also has a day with nothing in it. Each entry lies ten minutes before the
                // present time of day.
                for (int day = 0; day < 7; ++day) {
                    if (day != 2)
                        state.log.add(25 + day * 10, kFocusNotesToolsNow - Seconds(86400.0 * day + 600));
                }
                // A second entry on the same UTC date brings today to 75 minutes, so one day is
                // the sum of two sessions.
                state.log.add(50, kFocusNotesToolsNow - Seconds(3000));
                auto* view = new FocusView({}, &sheet);
                view->render(FocusPresenter::present(state), state.intent);
                return view;
            });
    }
}

// Draws the notes page with a formatted note open, with the delete confirmation, and with the
// scratchpad open during a search. The three share one list of notes and differ in the selection
// and in what the detail holds.
TEST(FocusNotesToolsGalleryTest, NotesPage) {
    const RichText formatted = galleryFormattedNote();
    // An ordinary snippet, one with neither title nor body, and a formatted one. The last takes
    // its body and its formatting from the same RichText, as the run lengths only fit the text
    // they were made for.
    std::vector<CodeSnippet> notes{
        CodeSnippet("Deploy steps", "Shell", "make release\nscp dist/ app@host:/srv"),
        CodeSnippet("", "Text", ""),
        CodeSnippet(Uuid::random(), "Release 2.4", "Markdown", formatted.text,
                    NoteFormatting::encode(formatted)),
    };
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-note", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.scratchpad = "Call the bank about the Stripe payout\nthen check the logs";
        // The selection marks the row in the list and detail.note names the note in the editor.
        // They are set separately, so both must hold the same id.
        state.selection = notes[2].id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = notes[2].id();
        detail.editor = NotesPresenter::editor({notes[2], false});
        // The plain text and the formatting are handed over as a pair; the other notes leave the
        // formatting empty and show as plain text.
        detail.plain = notes[2].body;
        detail.formatting = notes[2].formatting;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        return view;
    });
    // The delete confirmation, drawn over the page inside the panel.
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-delete-confirmation", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.selection = notes[0].id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = notes[0].id();
        detail.editor = NotesPresenter::editor({notes[0], false});
        detail.plain = notes[0].body;
        auto* view = new NotesView({}, &sheet);
        // The confirmation is drawn over the page and cannot reach outside it, so the page is kept
        // at least 420 pixels high.
        view->setMinimumHeight(420);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        // Asked for after the render, when the note it is about is already shown.
        view->showDeleteConfirmation(true);
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-scratchpad", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.scratchpad = "Call the bank about the Stripe payout\nthen check the logs";
        // "re" occurs in the first note's body and in the third note's title, but nowhere in the
        // empty note. No note is selected, and the detail holds the scratchpad instead.
        state.query = "re";
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({state.scratchpad, true});
        detail.plain = state.scratchpad;
        auto* view = new NotesView({}, &sheet);
        // The query is passed again as the text of the search field, and the last argument is the
        // warning to show, here the one about the number of snippets.
        view->render(NotesPresenter::list(state), state.query, detail,
                     ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
        return view;
    });
}

// The warnings an edit raises, under the pane and in view: the 101st character of a title, a
// paste that would take the scratchpad past its megabyte, and a paste that came in plain.
TEST(FocusNotesToolsGalleryTest, NotesWarnings) {
    // The title is exactly 100 characters long, the most that is allowed: the page looks like this
    // after a further character has been refused.
    const CodeSnippet titled(Uuid::random(),
                             "Release checklist for 2.4: migrations, changelog, screenshots, the blog post, "
                             "the tweet and the mail",
                             "Text", "Ship before Friday.", "");
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-title-limit", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = {titled};
        state.selection = titled.id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = titled.id();
        detail.editor = NotesPresenter::editor({titled, false});
        detail.plain = titled.body;
        auto* view = new NotesView({}, &sheet);
        // The warning is given to the view directly. No edit is made here, so the picture shows
        // how a warning looks and does not test when one is raised.
        view->render(NotesPresenter::list(state), "", detail,
                     ShownText::key("Snippet titles support 100 characters and content supports 100 KB."));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-paste-over-limit", [](QWidget& sheet) {
        NotesPresenter::ListState state;
        // The short text is what was there before the paste; a refused paste leaves the scratchpad
        // as it was.
        state.scratchpad = "Call the bank about the Stripe payout\nthen check the logs";
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({state.scratchpad, false});
        detail.plain = state.scratchpad;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail,
                     ShownText::key("A note can contain up to 1 MB of text."));
        return view;
    });
    // A pasted paragraph of too many styles, which came in as plain text.
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-pasted-plain", [](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.scratchpad = "const value = render(view, state); return next";
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({state.scratchpad, false});
        detail.plain = state.scratchpad;
        auto* view = new NotesView({}, &sheet);
        view->render(
            NotesPresenter::list(state), "", detail,
            ShownText::key("A pasted paragraph had too many styles to keep, so it came in as plain text."));
        return view;
    });
}

// A saved note whose text holds a long unbroken word (a UUID, as a user pastes one), open in
// the editor: the page keeps its delete button and the whole formatting bar in view at every
// size, beside the sidebar too.
TEST(FocusNotesToolsGalleryTest, NoteHoldingAUuid) {
    // The UUID appears twice, inside a sentence and alone on its line, so its 36 characters have
    // to be laid out both after other words and from the left edge.
    const CodeSnippet note(Uuid::random(), "Stripe webhook", "Text",
                           "Endpoint id 9b2f4c1e-7d3a-4e8b-a6c5-0f1d2e3b4a59 for the payout events.\n"
                           "9b2f4c1e-7d3a-4e8b-a6c5-0f1d2e3b4a59",
                           "");
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-uuid", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = {note};
        state.scratchpad = "Rotate the key";
        state.selection = note.id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = note.id();
        detail.editor = NotesPresenter::editor({note, false});
        detail.plain = note.body;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        return view;
    });
}

// The list as a new project has it (the scratchpad alone, empty), with many notes, and a search
// that matches nothing; the editor with its find row open.
TEST(FocusNotesToolsGalleryTest, NotesListsAndFind) {
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-empty", [](QWidget& sheet) {
        // Nothing but the locale is set, so the list has no notes, no selection and no query.
        NotesPresenter::ListState state;
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({"", false});
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        return view;
    });
    // Eight notes whose titles and languages are paired by index, so both arrays need as many
    // entries as the loop has steps. Index 3 has no title but a body, to show what the list puts
    // in its place, and the last title is too long for a narrow row.
    std::vector<CodeSnippet> many;
    const char* const titles[] = {
        "Deploy steps",     "Stripe webhooks",
        "Postgres indexes", "",
        "Launch checklist", "Support replies",
        "Pricing ideas",    "DNS records for the marketing site and the status page"};
    const char* const languages[] = {"Shell", "JSON", "SQL", "Text", "Markdown", "Text", "Text", "Text"};
    for (int index = 0; index < 8; ++index)
        many.emplace_back(titles[index], languages[index],
                          index == 3 ? std::string("remember to rotate the Resend key") : std::string("..."));
    // Replaced before the renders below, which read the list by reference. The open note thus has
    // a checklist to show instead of dots.
    many[4].body = "\u2610 Screenshots\n\u2610 Changelog\n\u2610 Tweet";
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-many", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = many;
        state.scratchpad = "Standup: billing migration, then the docs";
        state.selection = many[4].id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = many[4].id();
        detail.editor = NotesPresenter::editor({many[4], false});
        detail.plain = many[4].body;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-search-none", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = many;
        state.scratchpad = "Standup: billing migration, then the docs";
        // The word is in no title, no body and not in the scratchpad, so the list comes up empty
        // while the detail keeps the scratchpad open.
        state.query = "kubernetes";
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.scratchpad = NotesPresenter::scratchpad({state.scratchpad, false});
        detail.plain = state.scratchpad;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), state.query, detail, std::nullopt);
        return view;
    });
    // One formatted note for both find pictures: the first searches for a word it holds, the
    // second for one it does not.
    const RichText formatted = galleryFormattedNote();
    const CodeSnippet release(Uuid::random(), "Release 2.4", "Markdown", formatted.text,
                              NoteFormatting::encode(formatted));
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-find", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = {release};
        state.selection = release.id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = release.id();
        detail.editor = NotesPresenter::editor({release, false});
        detail.plain = release.body;
        detail.formatting = release.formatting;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        // The find row belongs to the editor, so it is opened after the render has put the note
        // there. The text is set before findNext(), which searches for what the field holds. The
        // note has "Release" in its title line and "release" in the make command, so letter case
        // matters to which is found.
        view->editorFrame()->openFind();
        view->editorFrame()->findField().setText(QStringLiteral("release"));
        view->editorFrame()->findNext();
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("notes"), "notes-find-none", [&](QWidget& sheet) {
        NotesPresenter::ListState state;
        state.notes = {release};
        state.selection = release.id();
        state.locale = AppStrings::languageCode();
        NotesView::Detail detail;
        detail.note = release.id();
        detail.editor = NotesPresenter::editor({release, false});
        detail.plain = release.body;
        detail.formatting = release.formatting;
        auto* view = new NotesView({}, &sheet);
        view->render(NotesPresenter::list(state), "", detail, std::nullopt);
        view->editorFrame()->openFind();
        // This phrase is nowhere in the note, so the search ends without a match and the row shows
        // that outcome.
        view->editorFrame()->findField().setText(QStringLiteral("kubernetes rollback plan"));
        view->editorFrame()->findNext();
        return view;
    });
}

// Draws the tools page in its different results: nothing entered, a result, one saved or copied,
// input refused for several reasons, a result cut short and a save that failed. Each case drives a
// State through the presenter's own functions, then presents and renders it once.
TEST(FocusNotesToolsGalleryTest, ToolsPage) {
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-empty", [](QWidget& sheet) {
        ToolsPresenter::State state;
        // Only the empty page goes through appear(); the other cases go straight to choosing a
        // tool or entering text.
        ToolsPresenter::appear(state);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-jwt", [](QWidget& sheet) {
        ToolsPresenter::State state;
        // The tool is chosen first, so that the text entered next is read as a token: three parts
        // joined by dots.
        ToolsPresenter::selectTool(state, DeveloperTool::jwt);
        ToolsPresenter::setInput(state, "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9."
                                        "eyJzdWIiOiJ1c2VyXzQyIiwibmFtZSI6IkFkYSIsImlhdCI6MTcwMDAwMDAwMH0."
                                        "c2lnbmF0dXJl");
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-sha256", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::sha256);
        ToolsPresenter::setInput(state, "release-2.4.tar.gz");
        // Marked after the input is in, so that the confirmation concerns the result now on show.
        ToolsPresenter::markSaved(state, true);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-json", [](QWidget& sheet) {
        ToolsPresenter::State state;
        // No tool is chosen here or in the JSON cases further down: they rely on a new State
        // starting with the JSON tool.
        ToolsPresenter::setInput(state, R"({"name": "app", "ok": true, "tags": ["web", "api"]})");
        ToolsPresenter::markCopied(state);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-error", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::base64Decode);
        // The exclamation mark is outside the Base64 alphabet, so the text cannot be decoded.
        ToolsPresenter::setInput(state, "not base64!");
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    // The JSON tools' errors say what is wrong and where, in view under the panes.
    for (const auto& [name, input] :
         {std::pair{"tools-json-invalid", "{\n  \"name\": \"app\",\n  \"ok\": tru\n}"},
          std::pair{"tools-json-number-range", "{\"total\": 1e400}"}}) {
        // The first input breaks off the word true on its third line, which gives the error a
        // position to name. The second is well-formed JSON, but 1e400 is beyond the largest
        // double, about 1.8e308, so it is the value that is refused.
        renderFocusNotesToolsPage(QStringLiteral("tools"), name, [input = input](QWidget& sheet) {
            ToolsPresenter::State state;
            ToolsPresenter::setInput(state, input);
            auto* view = new ToolsView({}, &sheet);
            view->render(ToolsPresenter::present(state));
            return view;
        });
    }
    // A text whose result would pass the results' limit: JSON nested 511 deep, refused with a
    // sentence that says so.
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-result-too-large", [](QWidget& sheet) {
        // A small input with a huge formatted result. It has 9,021 characters, but with each of
        // the 4,000 numbers on a line of its own, even one space of indent a level would make
        // 4,000 × 511 = 2,044,000 spaces.
        std::string deep(511, '[');
        for (int i = 0; i < 4'000; ++i)
            deep += i == 0 ? "1" : ",1";
        // As many closing brackets as opening ones; any other number would be refused as a syntax
        // error before the size of the result mattered.
        deep += std::string(511, ']');
        ToolsPresenter::State state;
        ToolsPresenter::setInput(state, deep);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    // Percent escapes that decode to one letter of 200 marks: the result is cut to the marks
    // limit, shown with a sentence that says so.
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-result-cut", [](QWidget& sheet) {
        // The text ends in a plain e because combining marks attach to the character before them.
        // Each %CC%81 is the two UTF-8 bytes of one combining acute accent, so 1,211 characters of
        // input come down to "Café e" with 200 accents on its last letter.
        std::string escaped = "Caf%C3%A9 e";
        for (int i = 0; i < 200; ++i)
            escaped += "%CC%81";
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::urlDecode);
        ToolsPresenter::setInput(state, escaped);
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
    renderFocusNotesToolsPage(QStringLiteral("tools"), "tools-uuid", [](QWidget& sheet) {
        ToolsPresenter::State state;
        ToolsPresenter::selectTool(state, DeveloperTool::uuid);
        // A save that was refused: false comes with the sentence that gives the reason, where the
        // SHA-256 case above passes true and no text. This tool is given no input.
        ToolsPresenter::markSaved(state, false,
                                  ShownText::key("Keep up to 200 snippets per project, each up to 100 KB."));
        auto* view = new ToolsView({}, &sheet);
        view->render(ToolsPresenter::present(state));
        return view;
    });
}

} // namespace
} // namespace quillbrook
