#include "gui/pages/notes/NotesPage.h"

#include "core/notes/NoteFormatting.h"
#include "gui/design/Announcer.h"
#include "gui/design/Notice.h"
#include "gui/design/PageFrame.h"
#include "gui/design/ThemedLabel.h"
#include "gui/notes/FormattingBar.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/common/ListEntry.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/pages/settings/SettingsScreenView.h"
#include "gui/shell/IconButton.h"

#include "support/Gallery.h"
#include "support/ModelHarness.h"
#include "support/ScopedPanelSize.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace quillbrook {
namespace {

void settleNotesPage(NotesPage& page) {
    QCoreApplication::processEvents();
    page.flush();
    QCoreApplication::processEvents();
}

struct NotesPageHarness {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    NotesPage page{model.facets()};

    std::string shownText() const {
        return page.view().editorFrame()->editor().document()->toPlainText().toStdString();
    }
};

TEST(NotesPageTest, NewNotesSaveAsNoteAndTheLimitMessage) {
    NotesPageHarness h;
    h.model.setNote("Scratch line");
    settleNotesPage(h.page);
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    ASSERT_TRUE(h.page.selection());
    EXPECT_EQ(h.model.workspace().selected().snippets->size(), 1u);
    EXPECT_FALSE(h.page.view().showsScratchpad());

    h.page.view().scratchpadEntry()->click();
    settleNotesPage(h.page);
    h.page.view().saveAsNoteButton()->click();
    settleNotesPage(h.page);
    ASSERT_EQ(h.model.workspace().selected().snippets->size(), 2u);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().body, "Scratch line");
    EXPECT_EQ(h.page.selection(), h.model.workspace().selected().snippets->back().id());

    // A refused "Save as note" shows the model's reason and keeps the scratchpad.
    h.page.view().scratchpadEntry()->click();
    h.model.setNote(std::string(100'001, 'x'));
    settleNotesPage(h.page);
    h.page.view().saveAsNoteButton()->click();
    settleNotesPage(h.page);
    EXPECT_FALSE(h.page.selection());
    ASSERT_NE(h.page.view().warning(), nullptr);
    EXPECT_EQ(h.page.view().warning()->label()->text().toStdString(),
              "Keep up to 200 snippets per project, each up to 100 KB.");

    // A refused "+" (the 201st note) says so and leaves the open note and the search as they were.
    ASSERT_TRUE(h.model.updateProject(false, [](WorkspaceProject& project) {
        while (project.snippets->size() < 200)
            project.snippets->push_back(CodeSnippet("", "Text", "filler"));
    }));
    const Uuid open = h.model.workspace().selected().snippets->back().id();
    settleNotesPage(h.page);
    ASSERT_NE(h.page.view().noteEntry(open), nullptr);
    h.page.view().noteEntry(open)->click();
    QTest::keyClicks(h.page.view().searchField(), "fill");
    h.model.setWorkspaceError(std::nullopt);
    settleNotesPage(h.page);
    ASSERT_EQ(h.page.selection(), open);
    ASSERT_EQ(h.page.query(), "fill");
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.workspace().selected().snippets->size(), 200u);
    EXPECT_EQ(h.page.selection(), open);
    EXPECT_EQ(h.page.query(), "fill");
    ASSERT_NE(h.page.view().warning(), nullptr);
    EXPECT_EQ(h.page.view().warning()->label()->text().toStdString(),
              "Keep up to 200 snippets per project, each up to 100 KB.");
}

TEST(NotesPageTest, AScratchpadEditIsOneWriteOfTextAndFormatting) {
    NotesPageHarness h;
    h.model.setNote("abc");
    settleNotesPage(h.page);
    RichTextEditor& editor = h.page.view().editorFrame()->editor();
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);
    settleNotesPage(h.page);
    ASSERT_TRUE(h.model.noteFormatting());
    EXPECT_EQ(NoteFormatting::decode(h.model.noteFormatting(), "abc").styles.front().weight, 700);

    // A refused edit (over 1 MB) takes neither half and the view shows the stored pair again.
    const std::optional<std::string> stored = h.model.noteFormatting();
    editor.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(1'000'000, QLatin1Char('y')));
    editor.paste();
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.note(), "abc");
    EXPECT_EQ(h.model.noteFormatting(), stored);
    EXPECT_EQ(h.shownText(), "abc");
    ASSERT_NE(h.page.view().warning(), nullptr);
}

// Copy puts the characters alone on the clipboard and reads "Copied" until the text changes; a
// note deleted after its confirmation leaves the scratchpad shown.
TEST(NotesPageTest, CopyIsPlainTextAndADeletedNoteLeavesTheScratchpad) {
    NotesPageHarness h;
    h.model.setNote("abc");
    settleNotesPage(h.page);
    RichTextEditor& editor = h.page.view().editorFrame()->editor();
    editor.selectAll();
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);
    settleNotesPage(h.page);
    ASSERT_TRUE(h.model.noteFormatting());
    QApplication::clipboard()->clear();
    h.page.view().copyButton()->click();
    settleNotesPage(h.page);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasHtml());
    EXPECT_EQ(h.page.view().copyButton()->text(), QStringLiteral("Copied"));
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, "d");
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.note(), "abcd");
    EXPECT_EQ(h.page.view().copyButton()->text(), QStringLiteral("Copy"));

    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    ASSERT_EQ(h.model.workspace().selected().snippets->size(), 1u);
    h.page.view().deleteButton()->click();
    settleNotesPage(h.page);
    ASSERT_NE(h.page.view().deleteConfirmation(), nullptr);
    h.page.view().deleteConfirmation()->cancelButton()->click();
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.workspace().selected().snippets->size(), 1u);
    h.page.view().deleteButton()->click();
    h.page.view().deleteConfirmation()->destructiveButton()->click();
    settleNotesPage(h.page);
    EXPECT_TRUE(h.model.workspace().selected().snippets->empty());
    EXPECT_FALSE(h.page.selection());
    EXPECT_TRUE(h.page.view().showsScratchpad());
    EXPECT_EQ(h.shownText(), "abcd");
}

// The confirmation sets the panel's dialog flag while it is open and deletes only the note it
// was asked for, only after the answer; an answer that comes after the note went, or a page that
// is rebuilt under it, deletes nothing and leaves the flag clear.
TEST(NotesPageTest, TheDeleteConfirmationHoldsThePanelAndDropsAnOutdatedAnswer) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    auto page = std::make_unique<NotesPage>(model.facets());
    const auto notes = [&model] { return model.workspace().selected().snippets->size(); };
    const auto act = [&page](const std::function<void()>& action) {
        action();
        settleNotesPage(*page);
    };
    const auto ask = [&] {
        act([&] { page->view().deleteButton()->click(); });
        EXPECT_TRUE(model.dialogOpen());
        return page->view().deleteConfirmation();
    };
    act([&] { page->view().newNoteButton()->click(); });
    act([&] { page->view().newNoteButton()->click(); });
    ASSERT_EQ(notes(), 2u);

    ConfirmationSheet* sheet = ask();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(notes(), 2u) << "nothing is deleted before the answer";
    act([&] { sheet->destructiveButton()->click(); });
    EXPECT_EQ(notes(), 1u);
    EXPECT_FALSE(model.dialogOpen());

    // The note goes elsewhere while the confirmation is open: the confirmation closes.
    act([&] { page->view().noteEntriesInOrder()[0]->click(); });
    ASSERT_NE(ask(), nullptr);
    act([&] { model.removeSnippet(*page->pendingDelete()); });
    EXPECT_EQ(page->view().deleteConfirmation(), nullptr);
    EXPECT_FALSE(model.dialogOpen());

    // The page is rebuilt (a notification switched the section) under an open confirmation.
    act([&] { page->view().newNoteButton()->click(); });
    ASSERT_NE(ask(), nullptr);
    page.reset();
    EXPECT_FALSE(model.dialogOpen());
    EXPECT_EQ(notes(), 1u);
}

// A title past 100 characters (counted as people see them) is refused with the model's message.
TEST(NotesPageTest, ATitleOverItsLimitIsRefusedWithTheMessage) {
    NotesPageHarness h;
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    QLineEdit* title = h.page.view().titleField();
    const QString accepted = QString(99, QLatin1Char('x')) + QStringLiteral("e\u0301");
    title->setText(accepted);
    Q_EMIT title->textEdited(accepted);
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().title, accepted.toStdString());
    const QString tooLong = accepted + QStringLiteral("y");
    title->setText(tooLong);
    Q_EMIT title->textEdited(tooLong);
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().title, accepted.toStdString());
    ASSERT_NE(h.page.view().warning(), nullptr);
    EXPECT_EQ(h.page.view().warning()->label()->text().toStdString(),
              "Snippet titles support 100 characters and content supports 100 KB.");
}

// A character refused at the title's 100 (by a key, a paste or an input method) leaves the title
// as it was with its history: Ctrl+Z still takes back what was typed before it, and the model
// stores each step.
TEST(NotesPageTest, ATitleKeepsItsUndoAfterARefusedCharacter) {
    NotesPageHarness h;
    h.page.show();
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    QLineEdit& title = *h.page.view().titleField();
    const auto stored = [&h] { return h.model.workspace().selected().snippets->back().title; };
    const std::string start(99, 'x');
    const std::string full = start + "y";
    const struct {
        const char* way;
        std::function<void()> bring;
    } cases[] = {
        {"a key", [&] { QTest::keyClick(&title, Qt::Key_Z, Qt::NoModifier); }},
        {"a paste",
         [&] {
             QApplication::clipboard()->setText(QStringLiteral("zz"));
             QTest::keyClick(&title, Qt::Key_V, Qt::ControlModifier);
         }},
        {"an input method",
         [&] {
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("z"));
             QApplication::sendEvent(&title, &commit);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // A title of 99 characters with no history, then one key to its 100.
        title.setText(QString::fromStdString(start));
        Q_EMIT title.textEdited(title.text());
        settleNotesPage(h.page);
        ASSERT_EQ(stored(), start);
        QTest::keyClick(&title, Qt::Key_Y, Qt::NoModifier);
        settleNotesPage(h.page);
        ASSERT_EQ(stored(), full);
        // What was refused before is no news once the title takes an edit.
        EXPECT_EQ(h.page.view().warning(), nullptr);
        c.bring();
        settleNotesPage(h.page);
        EXPECT_EQ(title.text().toStdString(), full);
        EXPECT_EQ(stored(), full);
        ASSERT_NE(h.page.view().warning(), nullptr);
        EXPECT_EQ(h.page.view().warning()->label()->text().toStdString(),
                  "Snippet titles support 100 characters and content supports 100 KB.");
        QTest::keyClick(&title, Qt::Key_Z, Qt::ControlModifier);
        settleNotesPage(h.page);
        EXPECT_EQ(title.text().toStdString(), start);
        EXPECT_EQ(stored(), start);
        QTest::keyClick(&title, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        settleNotesPage(h.page);
        EXPECT_EQ(title.text().toStdString(), full);
        EXPECT_EQ(stored(), full);
    }
}

// A drop the page would refuse is refused to the drag's source as it enters, moves and drops, so
// a move from another application's editor deletes nothing there, and the page shows and says why,
// as for a paste: a note's body past its 100 KB, a title past its 100 characters. A title that
// fits is dropped in and stored.
TEST(NotesPageTest, ADropThePageWouldRefuseIsRefusedToItsSourceAndSaysWhy) {
    NotesPageHarness h;
    h.page.resize(700, 520);
    h.page.show();
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    // What the drag's source is told: the action taken, or none.
    const auto answered = [](const QDropEvent& event) {
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    };
    const auto dropOnto = [&](QWidget& target, const QString& text) {
        QMimeData data;
        data.setText(text);
        std::vector<Qt::DropAction> answers;
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &enter);
        answers.push_back(answered(enter));
        QDragMoveEvent move(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
        answers.push_back(answered(move));
        QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &drop);
        answers.push_back(answered(drop));
        settleNotesPage(h.page);
        return answers;
    };
    const std::vector<Qt::DropAction> refused(3, Qt::IgnoreAction);
    const std::vector<Qt::DropAction> taken(3, Qt::MoveAction);
    const std::string message = "Snippet titles support 100 characters and content supports 100 KB.";
    const auto said = [&](const char* where) {
        ASSERT_NE(h.page.view().warning(), nullptr) << where;
        EXPECT_EQ(h.page.view().warning()->label()->text().toStdString(), message) << where;
        EXPECT_EQ(Announcer::lastMessage(&h.page), h.page.view().warning()->label()->text()) << where;
    };
    const Uuid note = h.model.workspace().selected().snippets->back().id();

    EXPECT_EQ(dropOnto(*h.page.view().editorFrame()->editor().viewport(), QString(117'599, QLatin1Char('b'))),
              refused);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().body, "");
    said("the body");

    QLineEdit& title = *h.page.view().titleField();
    EXPECT_EQ(dropOnto(title, QString(150, QLatin1Char('t'))), refused);
    EXPECT_EQ(title.text(), QString());
    EXPECT_EQ(h.model.workspace().selected().snippets->back().title, "");
    said("the title");

    EXPECT_EQ(dropOnto(title, QStringLiteral("Release plan")), taken);
    EXPECT_EQ(h.model.workspace().selected().snippets->back().title, "Release plan");
    EXPECT_EQ(note, h.model.workspace().selected().snippets->back().id());
}

// The search holds at most its length: a drop past it is refused whole to its source (which keeps
// its text), never cut to the part that fits; one that fits is taken whole.
TEST(NotesPageTest, ADropPastTheSearchsLengthIsRefusedWhole) {
    NotesPageHarness h;
    h.page.resize(700, 520);
    h.page.show();
    settleNotesPage(h.page);
    QLineEdit& search = *h.page.view().searchField();
    const struct {
        const char* what;
        QString dropped;
        bool refused;
    } cases[] = {
        {"past its length", QString(40'000, QLatin1Char('q')), true},
        {"within it", QStringLiteral("release"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        search.clear();
        QMimeData data;
        data.setText(c.dropped);
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&search, &enter);
        QDragMoveEvent move(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&search, &move);
        EXPECT_EQ(move.isAccepted(), !c.refused);
        QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&search, &drop);
        EXPECT_EQ(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction, !c.refused);
        settleNotesPage(h.page);
        EXPECT_EQ(search.text(), c.refused ? QString() : c.dropped);
    }
}

TEST(NotesPageTest, AProjectSwitchResetsSelectionAndSearchAndLoadsTheOtherPair) {
    NotesPageHarness h;
    h.model.setNote("first project");
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    h.page.view().searchField()->setText("x");
    Q_EMIT h.page.view().searchField()->textEdited("x");
    RichTextEditor& first = h.page.view().editorFrame()->editor();
    QTest::keyClicks(&first, "typed");
    settleNotesPage(h.page);

    ASSERT_TRUE(h.model.addProject("Second"));
    settleNotesPage(h.page);
    EXPECT_FALSE(h.page.selection());
    EXPECT_EQ(h.page.query(), "");
    EXPECT_TRUE(h.page.view().showsScratchpad());
    EXPECT_EQ(h.shownText(), "");
    RichTextEditor& editor = h.page.view().editorFrame()->editor();
    EXPECT_FALSE(editor.document()->isUndoAvailable()) << "nothing of the other project can be undone here";
}

// In the page's scrolling frame, as the panel shows it: a click on any button of the formatting
// bar applies its command and leaves the keyboard in the note, so the next words land there.
TEST(NotesPageTest, TheFormattingBarNeverTakesTheKeyboardFromTheNote) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    PageFrame frame;
    auto* page = new NotesPage(model.facets());
    frame.setContent(page);
    frame.resize(760, 520);
    frame.show();
    QApplication::setActiveWindow(&frame);
    settleNotesPage(*page);
    NoteEditorFrame& editorFrame = *page->view().editorFrame();
    RichTextEditor& editor = editorFrame.editor();
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));

    const QList<IconButton*> buttons = editorFrame.bar().findChildren<IconButton*>();
    ASSERT_GE(buttons.size(), 10);
    for (IconButton* button : buttons) {
        QTest::mouseClick(button, Qt::LeftButton);
        // A menu's popup takes the keyboard while it is open and gives it back when it closes.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_TRUE(editor.hasFocus()) << button->accessibleName().toStdString();
    }
    QTest::keyClicks(QApplication::focusWidget(), "words");
    settleNotesPage(*page);
    EXPECT_NE(model.note().find("words"), std::string::npos) << model.note();
}

// In the page's frame at every panel size and on a short screen, where the scratchpad's editor
// stands taller than what the frame shows: each line typed shows as it is typed, and so does the line
// Ctrl+End goes to. A paste the scratchpad refuses shows its notice, however far the page scrolled after the
// caret, and says it.
TEST(NotesPageTest, TheCaretAndARefusalShowInThePageAtEverySize) {
    for (const auto& [size, shortScreen] :
         {std::pair{PanelSize::compact, false}, std::pair{PanelSize::regular, false},
          std::pair{PanelSize::large, false}, std::pair{PanelSize::regular, true}}) {
        SCOPED_TRACE(std::string(rawValue(size)) + (shortScreen ? " on a short screen" : ""));
        const test::ScopedPanelSize scoped(size);
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        PageFrame frame;
        frame.applyScale();
        auto* page = new NotesPage(model.facets());
        frame.setContent(page);
        // A screen 700 pixels high leaves the page about 260 of them.
        const QSize region = test::Gallery::regionSize(size);
        frame.resize(region.width(), shortScreen ? 260 : region.height());
        frame.show();
        QApplication::setActiveWindow(&frame);
        settleNotesPage(*page);
        RichTextEditor& editor = page->view().editorFrame()->editor();
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        ASSERT_TRUE(QTest::qWaitFor([&] { return editor.hasFocus(); }));
        const auto caretShown = [&] {
            const QRect caret = editor.cursorRect();
            return frame.viewport()->rect().contains(
                QRect(editor.viewport()->mapTo(frame.viewport(), caret.topLeft()), caret.size()));
        };
        for (int line = 1; line < 15; ++line) {
            QTest::keyClicks(&editor, QStringLiteral("line %1").arg(line));
            QTest::keyClick(&editor, Qt::Key_Return);
            settleNotesPage(*page);
            EXPECT_TRUE(caretShown()) << "line " << line;
        }
        QTest::keyClicks(&editor, QStringLiteral("LAST"));
        QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
        settleNotesPage(*page);
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        settleNotesPage(*page);
        EXPECT_TRUE(caretShown()) << "after Ctrl+End";

        QApplication::clipboard()->setText(QString(1'000'001, QLatin1Char('y')));
        QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
        settleNotesPage(*page);
        ASSERT_NE(page->view().warning(), nullptr);
        const Notice& notice = *page->view().warning();
        EXPECT_TRUE(frame.viewport()->rect().contains(
            QRect(notice.mapTo(frame.viewport(), QPoint(0, 0)), notice.size())))
            << "the notice at " << notice.mapTo(frame.viewport(), QPoint(0, 0)).y();
        EXPECT_EQ(Announcer::lastMessage(page), notice.label()->text());
        EXPECT_TRUE(editor.hasFocus()) << "the keyboard stays in the scratchpad";
        EXPECT_NE(model.note().find("LAST"), std::string::npos);
    }
    QApplication::clipboard()->clear();
}

// A note that goes by another road than the page's delete (here a restored backup from before
// it) leaves the scratchpad shown and selected, and what is typed there is the scratchpad's: in
// the model and, once saved, on disk.
TEST(NotesPageTest, TypingAfterTheSelectedNoteIsGoneReachesTheScratchpad) {
    NotesPageHarness h;
    h.model.setNote("before");
    h.model.facets().data.saveNow();
    test::ModelHarness::deliver();
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    ASSERT_TRUE(h.page.selection());
    // The new note is saved at once; the file before it becomes the backup.
    test::ModelHarness::deliver();
    ASSERT_TRUE(h.model.facets().data.canRestoreBackup());

    h.model.facets().data.restoreWorkspaceBackup();
    settleNotesPage(h.page);
    const auto& restored = h.model.workspace().selected().snippets;
    ASSERT_TRUE(!restored || restored->empty()) << "the backup predates the note";
    EXPECT_TRUE(h.page.view().showsScratchpad());
    EXPECT_FALSE(h.page.selection()) << "a selection of a note that is gone is cleared";
    EXPECT_TRUE(h.page.view().scratchpadEntry()->isSelected());

    RichTextEditor& editor = h.page.view().editorFrame()->editor();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, " typed");
    settleNotesPage(h.page);
    EXPECT_EQ(h.model.note(), "before typed");
    EXPECT_EQ(h.shownText(), "before typed");
    h.model.facets().data.saveNow();
    test::ModelHarness::deliver();
    EXPECT_EQ(h.harness.store->load().selected().note, "before typed");
}

// Return in a note's title moves on to its body, as a form moves on from its first field: what is
// typed next is the note's text, not more of its title.
TEST(NotesPageTest, ReturnInANotesTitleMovesOnToItsBody) {
    NotesPageHarness h;
    h.page.show();
    QApplication::setActiveWindow(&h.page);
    settleNotesPage(h.page);
    h.page.view().newNoteButton()->click();
    settleNotesPage(h.page);
    QLineEdit* title = h.page.view().titleField();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->hasFocus()) << "a new note's title takes the keyboard";
    QTest::keyClicks(title, "Plan");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        title->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(title, key);
        settleNotesPage(h.page);
        RichTextEditor& body = h.page.view().editorFrame()->editor();
        ASSERT_EQ(QApplication::focusWidget(), &body);
    }
    QTest::keyClicks(QApplication::focusWidget(), "Steps");
    settleNotesPage(h.page);
    ASSERT_EQ(h.model.workspace().selected().snippets->size(), 1u);
    EXPECT_EQ(h.model.workspace().selected().snippets->front().title, "Plan");
    EXPECT_EQ(h.model.workspace().selected().snippets->front().body, "Steps");
}

// A click on an entry of the list is a choice to work in it: the keyboard goes into the note's
// title or the scratchpad's text, wherever it was (never, unseen, onto the scratchpad's Copy, whose
// Space would replace the clipboard, or onto the formatting bar's Bold), so what is typed next lands
// there. Space or Return on an entry chooses it and leaves the keyboard on the list.
TEST(NotesPageTest, AChosenEntryTakesWhatIsTypedNext) {
    NotesPageHarness h;
    h.model.updateProject(false, [](WorkspaceProject& project) {
        project.snippets = std::vector<CodeSnippet>{CodeSnippet("Alpha", "Text", "first"),
                                                    CodeSnippet("Beta", "Text", "second")};
    });
    const Uuid alpha = h.model.workspace().selected().snippets->at(0).id();
    const Uuid beta = h.model.workspace().selected().snippets->at(1).id();
    h.page.resize(760, 520);
    h.page.show();
    QApplication::setActiveWindow(&h.page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.page));
    NotesView& view = h.page.view();
    const auto title = [&h] { return static_cast<QWidget*>(h.page.view().titleField()); };
    const auto editor = [&h] { return static_cast<QWidget*>(&h.page.view().editorFrame()->editor()); };
    const auto entry = [&view](const std::optional<Uuid>& note) -> QWidget* {
        return note ? view.noteEntry(*note) : view.scratchpadEntry();
    };
    enum class Way { click, space, returnKey };
    struct Row {
        const char* name;
        std::optional<Uuid> from;
        std::function<QWidget*()> keyboardAt;
        std::string scratchpad;
        std::optional<Uuid> chosen;
        Way way;
        // Where the keyboard lands, and where the words typed next are stored.
        std::function<QWidget*()> lands;
        std::function<std::string()> typed;
    };
    const auto noteTitle = [&h](const Uuid& id) {
        return [&h, id] {
            for (const CodeSnippet& note : *h.model.workspace().selected().snippets)
                if (note.id() == id)
                    return note.title;
            return std::string("(gone)");
        };
    };
    const auto pad = [&h] { return h.model.note(); };
    const std::vector<Row> rows = {
        {"the scratchpad clicked from a note's title", alpha, title, "kept", std::nullopt, Way::click, editor,
         pad},
        {"the scratchpad clicked from a note's body", alpha, editor, "kept", std::nullopt, Way::click, editor,
         pad},
        {"an empty scratchpad clicked from a note's title", alpha, title, "", std::nullopt, Way::click,
         editor, pad},
        {"a note clicked from the scratchpad", std::nullopt, editor, "kept", beta, Way::click, title,
         noteTitle(beta)},
        {"a note clicked from another's body", alpha, editor, "kept", beta, Way::click, title,
         noteTitle(beta)},
        {"a note clicked from the search", alpha,
         [&view] { return static_cast<QWidget*>(view.searchField()); }, "kept", beta, Way::click, title,
         noteTitle(beta)},
        {"the note shown clicked again from its body", alpha, editor, "kept", alpha, Way::click, title,
         noteTitle(alpha)},
        {"Space on the scratchpad's entry", alpha, [&] { return entry(std::nullopt); }, "kept", std::nullopt,
         Way::space, [&] { return entry(std::nullopt); }, [] { return std::string(); }},
        {"Return on a note's entry", std::nullopt, [&] { return entry(beta); }, "kept", beta, Way::returnKey,
         [&] { return entry(beta); }, [] { return std::string(); }},
    };
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        h.model.setNote(row.scratchpad);
        QTest::mouseClick(entry(row.from), Qt::LeftButton);
        settleNotesPage(h.page);
        QWidget* start = row.keyboardAt();
        ASSERT_NE(start, nullptr);
        start->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(start->hasFocus());
        if (row.way == Way::click)
            QTest::mouseClick(entry(row.chosen), Qt::LeftButton);
        else
            QTest::keyClick(start, row.way == Way::space ? Qt::Key_Space : Qt::Key_Return);
        settleNotesPage(h.page);
        EXPECT_EQ(h.page.selection(), row.chosen);
        QWidget* lands = row.lands();
        ASSERT_NE(lands, nullptr);
        EXPECT_EQ(QApplication::focusWidget(), lands)
            << (QApplication::focusWidget() != nullptr
                    ? QApplication::focusWidget()->metaObject()->className()
                    : "nothing");
        if (row.way != Way::click)
            continue;
        const std::string before = row.typed();
        QTest::keyClicks(QApplication::focusWidget(), "x y");
        settleNotesPage(h.page);
        EXPECT_NE(row.typed().find("x y"), std::string::npos) << before << " -> " << row.typed();
        // In the scratchpad it goes on from where the text ends.
        if (!row.chosen) {
            EXPECT_EQ(row.typed(), row.scratchpad + "x y");
        }
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
    }
}

} // namespace
} // namespace quillbrook
