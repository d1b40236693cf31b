// The keyboard landing in a following scroll area: the control shows whole where it fits, in the
// area and in a card's area nested inside it; an editor taller than the area fills it with its
// caret in view; it shows again while the layouts its landing set off settle; the caret shows
// wherever it moves.

#include "gui/design/keyboard/FocusFollower.h"
#include "gui/design/keyboard/InView.h"
#include "support/ScrollFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillbrook {
namespace focus_follower_test {

constexpr int kViewHeight = 160;

void settle() {
    test::settleLayouts();
}

using test::block;

QScrollArea* scrollArea() {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}

// The part of `control` that lies inside every scroll area above it, in its own coordinates.
QRect shownPart(const QWidget& control) {
    QRect shown = control.rect();
    for (const QWidget* above = control.parentWidget(); above != nullptr; above = above->parentWidget())
        if (const auto* area = qobject_cast<const QScrollArea*>(above))
            shown &= QRect(control.mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    return shown;
}

// An editor of `lines` lines `height` high, its caret on its first or last line.
QPlainTextEdit* editor(int height, int lines, bool caretAtEnd) {
    auto* edit = new QPlainTextEdit;
    edit->setFixedHeight(height);
    QString text;
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("line %1\n").arg(line);
    edit->setPlainText(text);
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(caretAtEnd ? QTextCursor::End : QTextCursor::Start);
    edit->setTextCursor(cursor);
    return edit;
}

// A window with a button above a following area `kViewHeight` high over a column of rows.
struct FollowingPage {
    QWidget window;
    QPushButton* before = new QPushButton(QStringLiteral("Before"));
    QScrollArea* page = scrollArea();
    QWidget* content = new QWidget;
    QVBoxLayout* rows = new QVBoxLayout(content);

    FollowingPage() {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(before);
        column->addWidget(page, 1);
        rows->setContentsMargins(0, 0, 0, 0);
    }
    // Shows it with the keyboard on the button above the area, once the rows are in; whether the
    // button took it.
    bool show() {
        page->setWidget(content);
        FocusFollower::follow(page);
        window.resize(300, kViewHeight + before->sizeHint().height());
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus(Qt::TabFocusReason);
        const bool focused = QTest::qWaitFor([&] { return before->hasFocus(); });
        settle();
        return focused;
    }
};

TEST(FocusFollowerTest, TheControlTheKeyboardLandsOnShows) {
    struct Case {
        const char* name;
        // The control, made for the case.
        QWidget* (*make)();
        // Inside a card's own scroll area (which does not follow) this high, when set.
        std::optional<int> card;
    };
    const Case cases[] = {
        {"a button", [] { return static_cast<QWidget*>(new QPushButton(QStringLiteral("Change"))); },
         std::nullopt},
        {"a button in a card's area",
         [] { return static_cast<QWidget*>(new QPushButton(QStringLiteral("Change"))); }, 120},
        {"an editor shorter than the area",
         [] { return static_cast<QWidget*>(editor(kViewHeight - 40, 3, false)); }, std::nullopt},
        {"an editor taller than the area, caret at its start",
         [] { return static_cast<QWidget*>(editor(kViewHeight + 200, 3, false)); }, std::nullopt},
        {"an editor taller than the area, caret at its end",
         [] { return static_cast<QWidget*>(editor(kViewHeight + 200, 14, true)); }, std::nullopt},
        {"an editor taller than the area in a card's area",
         [] { return static_cast<QWidget*>(editor(kViewHeight + 200, 14, true)); }, 120},
    };
    for (const Case& row : cases) {
        FollowingPage frame;
        QVBoxLayout* rows = frame.rows;
        QScrollArea* page = frame.page;
        rows->addWidget(block(400));
        QWidget* control = row.make();
        if (row.card) {
            auto* card = scrollArea();
            card->setFixedHeight(*row.card);
            auto* inside = new QWidget;
            auto* cardRows = new QVBoxLayout(inside);
            cardRows->addWidget(block(300));
            cardRows->addWidget(control);
            cardRows->addWidget(block(100));
            card->setWidget(inside);
            rows->addWidget(card);
        } else {
            rows->addWidget(control);
        }
        rows->addWidget(block(400));
        ASSERT_TRUE(frame.show()) << row.name;
        ASSERT_TRUE(shownPart(*control).isEmpty()) << row.name;

        control->setFocus(Qt::TabFocusReason);
        settle();
        const QRect shown = shownPart(*control);
        const int viewHeight = page->viewport()->height();
        const int room = row.card ? std::min(*row.card, viewHeight) : viewHeight;
        if (control->height() <= room) {
            EXPECT_EQ(shown, control->rect()) << row.name << ": shows whole";
        } else {
            EXPECT_EQ(shown.height(), room) << row.name << ": fills the area";
            const QRect caret = control->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            EXPECT_TRUE(shown.contains(caret)) << row.name << ": the caret at " << caret.y() << " shows in "
                                               << shown.y() << "–" << shown.bottom();
            if (caret.bottom() < room) {
                EXPECT_EQ(shown.top(), 0) << row.name << ": from its start, where the caret shows";
            }
        }
    }
}

// The keyboard lands on a control, and the layouts its landing set off settle after the first
// scroll (a row appears above it, as a panel opening or a header row does): the control shows
// again. Not once the user scrolled, the keyboard left it, or feedback an action raised took the
// area meanwhile.
TEST(FocusFollowerTest, TheLandedControlStaysShownWhileTheLayoutsSettle) {
    enum class Meanwhile { nothing, userScrolls, keyboardLeaves, feedbackRevealed };
    struct Case {
        const char* name;
        Meanwhile meanwhile;
    };
    const Case cases[] = {
        {"nothing else happens", Meanwhile::nothing},
        {"the user scrolls", Meanwhile::userScrolls},
        {"the keyboard leaves", Meanwhile::keyboardLeaves},
        {"feedback far below is revealed", Meanwhile::feedbackRevealed},
    };
    for (const Case& row : cases) {
        FollowingPage frame;
        QVBoxLayout* rows = frame.rows;
        rows->addWidget(block(400));
        QWidget* appearing = block(120);
        appearing->hide();
        rows->addWidget(appearing);
        auto* control = new QPushButton(QStringLiteral("Change"));
        rows->addWidget(control);
        rows->addWidget(block(300));
        QWidget* feedback = block(40);
        rows->addWidget(feedback);
        rows->addWidget(block(400));
        ASSERT_TRUE(frame.show()) << row.name;

        control->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(shownPart(*control), control->rect()) << row.name << ": the landing shows it";
        QScrollBar& bar = *frame.page->verticalScrollBar();
        switch (row.meanwhile) {
        case Meanwhile::nothing:
            break;
        case Meanwhile::userScrolls:
            bar.triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case Meanwhile::keyboardLeaves:
            frame.before->setFocus(Qt::BacktabFocusReason);
            break;
        case Meanwhile::feedbackRevealed:
            InView::reveal(feedback);
            break;
        }
        settle();
        const int standing = bar.value();

        appearing->show();
        settle();
        switch (row.meanwhile) {
        case Meanwhile::nothing:
            EXPECT_EQ(shownPart(*control), control->rect()) << row.name << ": shows again";
            break;
        case Meanwhile::userScrolls:
        case Meanwhile::keyboardLeaves:
            EXPECT_EQ(bar.value(), standing) << row.name << ": the area stays where it stood";
            break;
        case Meanwhile::feedbackRevealed:
            // Too far apart to show together: the control stays at the edge nearest to it.
            EXPECT_EQ(shownPart(*control), control->rect()) << row.name << ": the control shows";
            EXPECT_EQ(control->mapTo(frame.page->viewport(), QPoint(0, 0)).y(), 0)
                << row.name << ": at the edge nearest to the feedback";
            break;
        }
    }
}

// The caret moves in an editor taller than the area (typing, keys, a paste, undo): the line it is
// on shows, however it moved, and the area stays where it stood while the caret shows.
TEST(FocusFollowerTest, TheCaretShowsWhereverItMoves) {
    struct Case {
        const char* name;
        void (*act)(QPlainTextEdit& editor);
    };
    const Case cases[] = {
        {"lines typed",
         [](QPlainTextEdit& editor) {
             for (int line = 1; line < 15; ++line) {
                 QTest::keyClicks(&editor, QStringLiteral("line %1").arg(line));
                 QTest::keyClick(&editor, Qt::Key_Return);
             }
             QTest::keyClicks(&editor, QStringLiteral("LAST"));
         }},
        {"Ctrl+End",
         [](QPlainTextEdit& editor) { QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier); }},
        {"a paste",
         [](QPlainTextEdit& editor) {
             QApplication::clipboard()->setText(QStringLiteral("pasted\n").repeated(12));
             editor.paste();
         }},
        {"undo of a deletion at the end",
         [](QPlainTextEdit& editor) {
             editor.selectAll();
             QTest::keyClick(&editor, Qt::Key_Delete);
             QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
             settle();
             QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
         }},
    };
    for (const Case& row : cases) {
        FollowingPage frame;
        frame.rows->addWidget(block(40));
        // An editor that grows with its text no further than the area's height and a half, as a
        // note's editor takes the page's spare height.
        QPlainTextEdit* edit = editor(kViewHeight * 3 / 2, 12, false);
        frame.rows->addWidget(edit);
        frame.rows->addWidget(block(200));
        ASSERT_TRUE(frame.show()) << row.name;
        edit->setFocus(Qt::TabFocusReason);
        settle();
        QScrollBar& bar = *frame.page->verticalScrollBar();
        const int landed = bar.value();

        row.act(*edit);
        settle();
        const QRect caret = edit->cursorRect();
        const QRect seen(edit->viewport()->mapTo(frame.page->viewport(), caret.topLeft()), caret.size());
        EXPECT_TRUE(frame.page->viewport()->rect().contains(seen))
            << row.name << ": the caret at " << seen.y() << " in a view " << frame.page->viewport()->height()
            << " high";
        EXPECT_GT(bar.value(), landed) << row.name << ": the area followed the caret";

        // A caret that moves where it shows already leaves the area where it stands.
        const int standing = bar.value();
        QTest::keyClick(edit, Qt::Key_Left);
        settle();
        EXPECT_EQ(bar.value(), standing) << row.name;
    }
    QApplication::clipboard()->clear();
}

// The panel closed and opened again with the keyboard kept on a control: no focus change tells of
// it, and the control shows again when what holds it is back.
TEST(FocusFollowerTest, AControlThatKeptTheKeyboardWhileAwayShowsAgain) {
    FollowingPage frame;
    frame.rows->addWidget(block(400));
    auto* control = new QPushButton(QStringLiteral("Title"));
    frame.rows->addWidget(control);
    frame.rows->addWidget(block(400));
    ASSERT_TRUE(frame.show());
    control->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(shownPart(*control), control->rect());

    // Nothing else takes the keyboard while the area is away.
    frame.before->setFocusPolicy(Qt::NoFocus);
    frame.page->hide();
    frame.page->verticalScrollBar()->setValue(0);
    settle();
    ASSERT_EQ(frame.window.focusWidget(), control);
    frame.page->show();
    FocusFollower::showAgain(control);
    settle();
    EXPECT_EQ(shownPart(*control), control->rect());
}

} // namespace focus_follower_test
} // namespace quillbrook
