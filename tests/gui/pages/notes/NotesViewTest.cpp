/*
 * Drives a real NotesView with renders, clicks and key presses and checks the widgets that result.
 * The fixture plays the page: it owns the notes, the selection and the scratchpad text, passes
 * them through NotesPresenter into the view, and records what the view's callbacks report. Control
 * runs in a loop: a click on an entry changes only the fixture's selection, and the view shows the
 * new pane after the next render(). The text language and the accessibility state belong to the
 * whole process, so the tests that change them set them again at their end.
 */
#include "gui/pages/notes/NotesView.h"
#include "gui/design/Announcer.h"

#include "core/text/AppStrings.h"
#include "gui/design/Footnote.h"
#include "gui/design/Notice.h"
#include "gui/design/PageFrame.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/IconButton.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "support/Gallery.h"
#include "support/ScopedPanelSize.h"

#include <algorithm>

namespace quillbrook {
namespace {

// The view is the last member, so the state its callbacks write to is constructed before it and
// destroyed after it. The callbacks capture this, so a fixture must stay where it was made.
struct NotesViewFixture {
    std::vector<CodeSnippet> notes{CodeSnippet("Release plan", "Markdown", "steps"),
                                   CodeSnippet("Deploy", "Shell", "make release")};
    // Empty while the scratchpad is open.
    std::optional<Uuid> selection;
    std::string scratchpad = "Scratch text";
    // The plain text of each write the view reports; tests expect it to stay empty when only a
    // render changed the text.
    std::vector<std::string> written;
    std::vector<std::string> languages;
    int asks = 0;
    int deletes = 0;
    int cancels = 0;
    // The callbacks are matched by position, so a new one has to be inserted at the same place
    // here. The empty ones report things these tests do not look at.
    NotesView view{{
        [this] { selection.reset(); },
        [this](const Uuid& id) { selection = id; },
        [] {},
        [](const std::string&) {},
        [](const std::string&) {},
        [this](const std::string& language) { languages.push_back(language); },
        [] {},
        [this] { ++asks; },
        [this] { ++deletes; },
        [this] { ++cancels; },
        [] {},
        [this](const std::optional<Uuid>&, const std::string& plain, const std::optional<std::string>&) {
            written.push_back(plain);
        },
        [](const TextKey&) {},
    }};

    // Does the page's part of an update: builds the list and the open pane from the current state
    // and hands both to the view with an empty query. The warning is passed anew on each call, so
    // a render without one takes the earlier warning away.
    void render(std::optional<ShownText> warning = std::nullopt) {
        NotesPresenter::ListState state;
        state.notes = notes;
        state.scratchpad = scratchpad;
        state.selection = selection;
        NotesView::Detail detail;
        // No selection and an id without a note both give null here, and then the scratchpad pane
        // is filled.
        if (const CodeSnippet* note = NotesPresenter::selected(notes, selection)) {
            detail.note = note->id();
            detail.editor = NotesPresenter::editor({*note, false});
            detail.plain = note->body;
            detail.formatting = note->formatting;
        } else {
            detail.scratchpad = NotesPresenter::scratchpad({scratchpad, false});
            detail.plain = scratchpad;
        }
        view.render(NotesPresenter::list(state), "", detail, warning);
    }
};

TEST(NotesViewTest, ListsEntriesByIdentityNewestFirst) {
    NotesViewFixture f;
    f.view.resize(760, 480);
    f.render();
    auto entries = f.view.noteEntriesInOrder();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->titleText(), "Deploy");
    EXPECT_EQ(entries[1]->titleText(), "Release plan");
    EXPECT_EQ(entries[0]->detailText(), "Shell \u00B7 make release");
    // Kept to compare the widget itself later. After "Third" is added, Deploy's row moves from 0
    // to 1; matching rows by position would leave this widget at 0 with another note's title.
    ListEntry* deploy = entries[0];
    EXPECT_TRUE(f.view.scratchpadEntry()->isSelected());

    f.notes.emplace_back("Third", "Text", "");
    f.render();
    entries = f.view.noteEntriesInOrder();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->titleText(), "Third");
    EXPECT_EQ(entries[1], deploy) << "an entry is kept, not made anew";
}

// The kind "Text" is a word, shown in the panel's language, and stored as it was; the names of
// languages stay as they are.
TEST(NotesViewTest, TheTextKindReadsInThePanelsLanguage) {
    // Set before the fixture is built, so the view's texts are Spanish from the start. The inner
    // block destroys the view before the environment is set back.
    AppStrings::setStoredLanguage([] { return std::optional<std::string>("es"); });
    {
        NotesViewFixture f;
        f.notes = {CodeSnippet("Lista", "Text", ""), CodeSnippet("Compra", "Text", "leche\nhuevos"),
                   CodeSnippet("Deploy", "Shell", "")};
        f.render();
        auto entries = f.view.noteEntriesInOrder();
        ASSERT_EQ(entries.size(), 3u);
        std::vector<QString> details;
        for (const ListEntry* entry : entries)
            details.push_back(entry->detailText());
        std::sort(details.begin(), details.end());
        EXPECT_EQ(details, (std::vector<QString>{"Shell \u00B7 Vac\u00EDa", "Texto \u00B7 Vac\u00EDa",
                                                 "Texto \u00B7 leche"}));

        f.selection = f.notes[0].id();
        f.render();
        QComboBox* picker = f.view.languagePicker();
        EXPECT_EQ(picker->currentText(), "Texto");
        const int shell = picker->findText("Shell");
        ASSERT_GE(shell, 0);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it by hand.
        picker->setCurrentIndex(shell);
        Q_EMIT picker->activated(shell);
        picker->setCurrentIndex(picker->findText("Texto"));
        Q_EMIT picker->activated(picker->currentIndex());
        // The picker displayed "Texto", but the callback receives the stored name "Text".
        EXPECT_EQ(f.languages, (std::vector<std::string>{"Shell", "Text"}));
    }
    AppStrings::setEnvironment(AppStrings::defaultEnvironment());
}

TEST(NotesViewTest, ANoteGetsAFreshEditorTheScratchpadKeepsItsOwn) {
    NotesViewFixture f;
    f.render();
    ASSERT_TRUE(f.view.showsScratchpad());
    // The frame's address is compared after the next render: new scratchpad text has to arrive in
    // the same editor, not in a replacement.
    NoteEditorFrame* scratchpadFrame = f.view.editorFrame();
    EXPECT_EQ(scratchpadFrame->editor().document()->toPlainText(), "Scratch text");
    f.scratchpad = "Other project";
    f.render();
    EXPECT_EQ(f.view.editorFrame(), scratchpadFrame);
    EXPECT_EQ(scratchpadFrame->editor().document()->toPlainText(), "Other project");
    EXPECT_TRUE(f.written.empty()) << "a pair from outside is not written back";

    // The click only sets the fixture's selection; the render after it swaps the pane. Entry 0 is
    // Deploy, a Shell note, so its editor is monospaced; entry 1 is Release plan in Markdown,
    // which is not.
    f.view.noteEntriesInOrder()[0]->click();
    f.render();
    EXPECT_FALSE(f.view.showsScratchpad());
    NoteEditorFrame* first = f.view.editorFrame();
    EXPECT_TRUE(first->editor().isMonospaced());
    EXPECT_EQ(f.view.languagePicker()->currentText(), "Shell");
    EXPECT_EQ(f.view.titleField()->text(), "Deploy");
    f.view.noteEntriesInOrder()[1]->click();
    f.render();
    EXPECT_NE(f.view.editorFrame(), first);
    EXPECT_FALSE(f.view.editorFrame()->editor().isMonospaced());
}

// Both panes give the editor the height the page has beyond their rows: a taller page makes a
// taller editor, and no blank band is left under the footnote.
TEST(NotesViewTest, TheEditorTakesTheSpareHeight) {
    for (const bool note : {false, true}) {
        NotesViewFixture f;
        if (note)
            f.selection = f.notes[0].id();
        f.view.resize(760, 420);
        f.view.show();
        f.render();
        // Lets the pending layout run, since the height read next would otherwise not be the
        // settled one.
        QApplication::processEvents();
        const int shorter = f.view.editorFrame()->height();
        f.view.resize(760, 720);
        QApplication::processEvents();
        // The page grows from 420 to 720, and all 300 pixels must go to the editor. If another row
        // stretched as well, the gain would be smaller.
        EXPECT_EQ(f.view.editorFrame()->height(), shorter + 300) << (note ? "note" : "scratchpad");
        const QWidget* footnote = f.view.footnote();
        // The footnote's lower edge in the view's own coordinates; it has to lie below 680, so
        // less than 40 pixels of the 720 remain under it.
        const int footnoteBottom = footnote->mapTo(&f.view, QPoint(0, footnote->height())).y();
        EXPECT_GT(footnoteBottom, 720 - 40) << (note ? "note" : "scratchpad");
    }
}

// The delete button only asks; the confirmation is drawn over the page, Return and Escape keep
// the note, and only its destructive button deletes.
TEST(NotesViewTest, DeletingAsksFirstAndTheWarningShows) {
    NotesViewFixture f;
    f.view.resize(700, 420);
    f.selection = f.notes[0].id();
    f.render(ShownText::key("Snippet titles support 100 characters and content supports 100 KB."));
    ASSERT_NE(f.view.warning(), nullptr);
    // The click reaches only the callback that counts asks. The sheet appears when the page calls
    // showDeleteConfirmation(true), as the test does next in the page's place.
    f.view.deleteButton()->click();
    EXPECT_EQ(f.asks, 1);
    EXPECT_EQ(f.deletes, 0);
    EXPECT_EQ(f.view.deleteConfirmation(), nullptr) << "the page decides whether to ask";

    f.view.showDeleteConfirmation(true);
    ConfirmationSheet* sheet = f.view.deleteConfirmation();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), &f.view) << "inside the panel, not a window of its own";
    EXPECT_EQ(sheet->geometry(), f.view.rect());
    EXPECT_EQ(sheet->title()->text(), QStringLiteral("Delete this note?"));
    EXPECT_EQ(sheet->destructiveButton()->text(), QStringLiteral("Delete note"));
    // Both keys go to the cancel button and each counts as one cancel. The fixture's callback only
    // counts, so the sheet stays up between the two keys and for the click on the destructive
    // button.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape})
        QTest::keyClick(sheet->cancelButton(), key);
    EXPECT_EQ(f.deletes, 0);
    EXPECT_EQ(f.cancels, 2);
    sheet->destructiveButton()->click();
    EXPECT_EQ(f.deletes, 1);
    f.view.showDeleteConfirmation(false);
    EXPECT_EQ(f.view.deleteConfirmation(), nullptr);
    // This render passes no warning, so the one shown since the first render must go.
    f.render();
    EXPECT_EQ(f.view.warning(), nullptr);
}

// The warning an edit raises (the 101st character of a title, a paste past the scratchpad's
// megabyte) lies inside what the page's frame shows, under the pane, at every panel size beside
// the tab bar and the sidebar; the editor takes the height the group leaves.
TEST(NotesViewTest, TheWarningLiesInsideThePageAtEverySize) {
    using Region = test::Gallery::Region;
    // Laying out one widget can post a new layout request for another, so a single pass may leave
    // nested layouts half done. The null receiver delivers the requests of all objects.
    const auto settle = [] {
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    };
    // Three panel sizes, two regions and two panes make twelve combinations, each with a new frame
    // and fixture so that no height carries over.
    for (const PanelSize size : {PanelSize::compact, PanelSize::regular, PanelSize::large}) {
        for (const Region region : {Region::content, Region::sidebarContent}) {
            for (const bool note : {true, false}) {
                // Declared before the frame and the fixture, so both are built and destroyed while
                // this size object exists.
                const test::ScopedPanelSize scoped(size);
                PageFrame frame;
                NotesViewFixture f;
                frame.applyScale();
                frame.column()->addWidget(&f.view);
                frame.resize(test::Gallery::regionSize(size, region));
                if (note)
                    f.selection = f.notes[0].id();
                f.render();
                frame.show();
                settle();
                // Measured before the warning exists, to be compared with the height after it
                // appears.
                const int editorBefore = f.view.editorFrame()->height();
                // Where the page is taller than the frame (the compact note), the editor is at its
                // least already and the frame scrolls to the warning.
                const bool fits = frame.verticalScrollBar()->maximum() == 0;
                // The warning comes with a second render, on a page already laid out, as it would
                // after an edit.
                f.render(
                    ShownText::key(note ? "Snippet titles support 100 characters and content supports 100 KB."
                                        : "A note can contain up to 1 MB of text."));
                settle();
                const std::string where = std::string(rawValue(size)) +
                                          (region == Region::content ? "" : " sidebar") +
                                          (note ? " note" : " scratchpad");
                ASSERT_NE(f.view.warning(), nullptr) << where;
                // Heard as well as shown.
                EXPECT_EQ(Announcer::lastMessage(&f.view), f.view.warning()->label()->text()) << where;
                // The warning's rectangle in viewport coordinates, so the scroll position counts:
                // a warning scrolled partly out of sight fails the check below.
                const QRect shown(f.view.warning()->mapTo(frame.viewport(), QPoint(0, 0)),
                                  f.view.warning()->size());
                EXPECT_TRUE(frame.viewport()->rect().contains(shown)) << where;
                if (fits) {
                    EXPECT_LT(f.view.editorFrame()->height(), editorBefore)
                        << where << ": the editor made room";
                }
                // Adding the view to the column made it a child of a widget in the frame, and a Qt
                // parent deletes its children. The view is a member of the fixture, so it is
                // detached before the two are destroyed.
                frame.column()->removeWidget(&f.view);
                f.view.setParent(nullptr);
            }
        }
    }
}

// Return on an entry of the list opens it, as Space does.
TEST(NotesViewTest, ReturnOnAnEntryOpensIt) {
    NotesViewFixture f;
    f.render();
    f.view.show();
    // Keyboard focus belongs to the active window, so the view is made active before an entry
    // takes the focus.
    QApplication::setActiveWindow(&f.view);
    ListEntry* deploy = f.view.noteEntriesInOrder()[0];
    deploy->setFocus();
    QTest::keyClick(deploy, Qt::Key_Return);
    // The first entry is the newest note, which is the last one stored, hence notes[1].
    EXPECT_EQ(f.selection, f.notes[1].id());
    f.render();
    f.view.scratchpadEntry()->setFocus();
    // The keypad's Enter is a different key from Return in Qt, so it gets its own check. On the
    // scratchpad's entry it clears the selection.
    QTest::keyClick(f.view.scratchpadEntry(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(f.selection, std::nullopt);
}

// Tab in a note's editor moves on, as in every other field of the panel, and types nothing;
// Ctrl+Tab moves on too.
TEST(NotesViewTest, TabInTheEditorMovesOn) {
    NotesViewFixture f;
    f.selection = f.notes[0].id();
    f.render();
    f.view.show();
    QApplication::setActiveWindow(&f.view);
    RichTextEditor& editor = f.view.editorFrame()->editor();
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The previous round moved the focus away, so it is put back each time. The assertion
        // after it matters: without the focus in the editor, the check that Tab leaves it would
        // pass for nothing.
        editor.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &editor);
        QTest::keyClick(&editor, Qt::Key_Tab, modifiers);
        EXPECT_NE(QApplication::focusWidget(), &editor) << modifiers.toInt();
        // "steps" is the body of notes[0]; a typed tab character would show up here.
        EXPECT_EQ(editor.document()->toPlainText(), "steps");
    }
    EXPECT_TRUE(f.written.empty());
}

// The language picker is named by what it chooses, through a label relation, not only by the
// language it shows.
TEST(NotesViewTest, TheLanguagePickerHasALabel) {
    NotesViewFixture f;
    f.selection = f.notes[0].id();
    f.render();
    QAccessibleInterface* picker = QAccessible::queryAccessibleInterface(f.view.languagePicker());
    ASSERT_NE(picker, nullptr);
    // Each relation pairs an interface with its kind. Exactly one label is expected, and its name
    // is the text a screen reader can announce for the picker.
    const auto labels = picker->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Language");
}

// What screen readers are told while a test runs: the name changes, by object.
struct NameChanges {
    // Static because the update handler is a plain function pointer, so the lambda cannot capture
    // the object. Only one NameChanges may therefore exist at a time. The stored pointers are
    // compared, never followed.
    static inline std::vector<const QObject*> changed;
    QAccessible::UpdateHandler previous;
    NameChanges() {
        changed.clear();
        // Installing returns the handler that was there before, which the destructor puts back.
        // Changes of a description are recorded as well as changes of a name.
        previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() == QAccessible::NameChanged || event->type() == QAccessible::DescriptionChanged)
                changed.push_back(event->object());
        });
    }
    ~NameChanges() { QAccessible::installUpdateHandler(previous); }
    static long count(const QObject* object) { return std::count(changed.begin(), changed.end(), object); }
};

// A render that changes no name tells screen readers nothing: typing a search renders the page
// on every character.
TEST(NotesViewTest, UnchangedNamesAreNotSentAgain) {
    NotesViewFixture f;
    f.selection = f.notes[0].id();
    f.render();
    f.view.show();
    const bool wasActive = QAccessible::isActive();
    // Switched on so that a count of zero does not merely come from accessibility being off.
    QAccessible::setActive(true);
    {
        // Starts recording after the first render, which may set names for the first time. The two
        // renders below repeat the same state, so any event for these widgets would be a needless
        // one. The block restores the old handler before the active state is set back.
        NameChanges names;
        f.render();
        f.render();
        EXPECT_EQ(NameChanges::count(f.view.searchField()), 0);
        EXPECT_EQ(NameChanges::count(f.view.newNoteButton()), 0);
        EXPECT_EQ(NameChanges::count(f.view.titleField()), 0);
        EXPECT_EQ(NameChanges::count(f.view.languagePicker()), 0);
    }
    QAccessible::setActive(wasActive);
}

} // namespace
} // namespace quillbrook
