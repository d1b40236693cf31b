// Find in a note on the real panel: at every size, the match the find selects shows with the find
// row above it, after typing and after Return, wherever the match lies in the note (the page
// scrolls, the editor scrolls its own text) and wherever the page stood.
#include "app/model/ModelFacets.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/pages/notes/NotesView.h"
#include "gui/shell/NotchRootView.h"
#include "support/Gallery.h"
#include "support/ModelHarness.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillbrook {
namespace note_find_in_view_test {

using test::Gallery;

// The part of `rect` (in `widget`'s coordinates) that the window shows: cut by `widget` and by
// every parent on the way up, in the window's coordinates.
QRect shownPart(const QWidget& widget, QRect rect) {
    const QWidget* current = &widget;
    rect &= widget.rect();
    while (!current->isWindow() && current->parentWidget() != nullptr) {
        rect.translate(current->pos());
        current = current->parentWidget();
        rect &= current->rect();
    }
    return rect;
}

QRect whole(const QWidget& widget, const QRect& rect) {
    return QRect(widget.mapTo(widget.window(), rect.topLeft()), rect.size());
}

// What of the find's selection and of the find row the panel shows, as one line for a failure.
std::string unseen(NoteEditorFrame& frame) {
    RichTextEditor& editor = frame.editor();
    const QTextCursor found = editor.textCursor();
    if (!found.hasSelection())
        return "nothing is selected";
    QTextCursor start = found;
    start.setPosition(found.selectionStart());
    QTextCursor end = found;
    end.setPosition(found.selectionEnd());
    const QRect match = editor.cursorRect(start) | editor.cursorRect(end);
    std::string faults;
    if (shownPart(*editor.viewport(), match) != whole(*editor.viewport(), match))
        faults += "the match (line " + std::to_string(found.block().blockNumber() + 1) + ") is not in view; ";
    QLineEdit& field = frame.findField();
    if (shownPart(field, field.rect()) != whole(field, field.rect()))
        faults += "the find field is not in view; ";
    return faults;
}

TEST(NoteFindInViewTest, TheMatchShowsWithTheFindRowAtEverySize) {
    // A note of 160 lines, the word looked for on a few of them, far apart.
    std::string note;
    const std::vector<int> lines{3, 70, 120, 158};
    for (int line = 1; line <= 160; ++line)
        note += (std::find(lines.begin(), lines.end(), line) != lines.end() ? "the needle on line "
                                                                            : "a line of the note ") +
                std::to_string(line) + "\n";
    for (const PanelSize size : kAllPanelSizes) {
        SCOPED_TRACE(std::string(rawValue(size)));
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        Gallery::prepareOpenPanel(model, size, NavigationStyle::tabs);
        harness.root().facets().notes.setNote(note);
        NotchRootView view(harness.root());
        Gallery::openPanel(view, model, size, Appearance::Light);
        QApplication::setActiveWindow(&view);
        harness.root().facets().navigation.select(Tab::of(Section::notes));
        Gallery::settle();
        NotesView* notes = nullptr;
        for (QWidget* child : view.findChildren<QWidget*>())
            if (auto* shown = dynamic_cast<NotesView*>(child); shown != nullptr && shown->isVisible())
                notes = shown;
        ASSERT_NE(notes, nullptr);
        NoteEditorFrame* frame = notes->editorFrame();
        ASSERT_NE(frame, nullptr);
        frame->editor().setFocus(Qt::TabFocusReason);
        Gallery::settle();

        QTest::keyClick(&frame->editor(), Qt::Key_F, Qt::ControlModifier);
        Gallery::settle();
        ASSERT_TRUE(frame->isFindOpen());
        // Typed: the first match from the caret on, deep in the note; typed again, the match from
        // there.
        QTest::keyClicks(&frame->findField(), QStringLiteral("needle on line 120"));
        Gallery::settle();
        EXPECT_EQ(unseen(*frame), "") << "after typing";
        frame->findField().selectAll();
        QTest::keyClicks(&frame->findField(), QStringLiteral("needle"));
        Gallery::settle();
        EXPECT_EQ(unseen(*frame), "") << "after typing again";
        // Each Return the next match (158, then round to 3, 70 and 120 again); the page scrolled to
        // its top or its end between two of them, as a user reading elsewhere leaves it.
        for (std::size_t press = 0; press < lines.size(); ++press) {
            for (QScrollArea* area : view.findChildren<QScrollArea*>())
                if (area->isAncestorOf(frame))
                    area->verticalScrollBar()->setValue(
                        press % 2 == 0 ? 0 : area->verticalScrollBar()->maximum());
            QTest::keyClick(&frame->findField(), Qt::Key_Return);
            Gallery::settle();
            EXPECT_EQ(unseen(*frame), "") << "after Return " << press + 1;
        }
        Gallery::savePicture(view, QStringLiteral("notes"),
                             QStringLiteral("find-in-note-%1").arg(QString::fromUtf8(rawValue(size).data())));
    }
}

} // namespace note_find_in_view_test
} // namespace quillbrook
