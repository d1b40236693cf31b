#include "gui/pages/focus/FocusPage.h"

#include "gui/design/Announcer.h"
#include "gui/design/Footnote.h"
#include "gui/pages/focus/FocusPresenter.h"
#include "gui/pages/focus/FocusRing.h"
#include "gui/pages/focus/FocusView.h"

#include "support/ModelHarness.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillbrook {
namespace {

TEST(FocusPageTest, ReadyRunningPausedCompletedOnTheModelsClock) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.resetFocus(1);
    FocusPage page(model.facets());
    page.flush();
    FocusView& view = page.view();
    EXPECT_EQ(view.ring()->timeText(), "01:00");
    EXPECT_EQ(view.primaryButton()->text(), "Start");

    view.primaryButton()->click();
    harness.scheduler.advance(20);
    page.flush();
    EXPECT_EQ(model.focus().phase(), FocusSession::Phase::running);
    EXPECT_EQ(view.primaryButton()->text(), "Pause");

    view.primaryButton()->click();
    page.flush();
    EXPECT_EQ(view.ring()->statusText(), "Paused");
    const QString frozen = view.ring()->timeText();
    harness.scheduler.advance(30);
    page.flush();
    EXPECT_EQ(view.ring()->timeText(), frozen);

    view.primaryButton()->click();
    harness.scheduler.advance(61);
    page.flush();
    EXPECT_EQ(model.focus().phase(), FocusSession::Phase::completed);
    EXPECT_EQ(view.ring()->timeText(), QString::fromUtf8("\u2713"));
    EXPECT_EQ(view.ring()->statusText(), "Done");
    EXPECT_EQ(view.primaryButton()->text(), "Start another");
}

// A typed length under the stepper's minimum becomes the minimum and the page says the range,
// also beside the session that length made, until another length is chosen; a page made anew while
// that custom length runs shows it, not the first 45.
TEST(FocusPageTest, ACustomLengthOutOfRangeSaysTheRangeAndSurvivesANewPage) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    {
        FocusPage page(model.facets());
        page.flush();
        QSpinBox& stepper = *page.view().stepper();
        EXPECT_EQ(stepper.value(), 45);
        EXPECT_TRUE(page.view().rangeFootnote()->isHidden());
        stepper.selectAll();
        QTest::keyClicks(&stepper, "3");
        QTest::keyClick(&stepper, Qt::Key_Return);
        page.flush();
        // The refusal is said once the turn ends.
        QApplication::processEvents();
        EXPECT_TRUE(Announcer::lastMessage(&page).startsWith(
            QStringLiteral("Choose a length from 5 to 180 minutes.")))
            << Announcer::lastMessage(&page).toStdString();
        EXPECT_EQ(stepper.value(), 5);
        EXPECT_FALSE(page.view().rangeFootnote()->isHidden());
        EXPECT_EQ(page.view().rangeFootnote()->text(), "Choose a length from 5 to 180 minutes.");

        page.view().useButton()->click();
        page.flush();
        QApplication::processEvents();
        EXPECT_EQ(FocusPresenter::currentMinutes(model.focus()), 5);
        EXPECT_FALSE(page.view().rangeFootnote()->isHidden());
        // The length chosen is heard as the ring tells it.
        EXPECT_EQ(Announcer::lastMessage(&page), QStringLiteral("05:00 Ready"));
        // Another length ends the note.
        QTest::keyClick(&stepper, Qt::Key_Up);
        page.flush();
        EXPECT_TRUE(page.view().rangeFootnote()->isHidden());
        stepper.setValue(5);
        page.view().useButton()->click();
        page.view().primaryButton()->click();
    }
    FocusPage again(model.facets());
    again.flush();
    EXPECT_EQ(model.focus().phase(), FocusSession::Phase::running);
    EXPECT_EQ(again.view().stepper()->value(), 5);
}

// The length typed straight before "Use" (the stepper loses the keyboard to the button, or keeps it)
// is the one used: in range as typed, out of range as corrected, and then the page says the range.
TEST(FocusPageTest, UseTakesTheLengthJustTypedAndSaysWhenItWasOutOfRange) {
    struct Case {
        const char* typed;
        bool focusMoves;
        std::int64_t used;
        bool saysRange;
    };
    const Case cases[] = {
        {"1", true, 5, true},
        {"1", false, 5, true},
        {"35", true, 35, false},
        {"35", false, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.focusMoves ? " then a click" : " then a shortcut"));
        test::ModelHarness harness;
        ModelCore& model = harness.build();
        FocusPage page(model.facets());
        page.flush();
        QSpinBox& stepper = *page.view().stepper();
        stepper.selectAll();
        QTest::keyClicks(&stepper, c.typed);
        if (c.focusMoves) {
            QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
            QApplication::sendEvent(&stepper, &out);
        }
        page.view().useButton()->click();
        page.flush();
        EXPECT_EQ(FocusPresenter::currentMinutes(model.focus()), c.used);
        EXPECT_EQ(stepper.value(), c.used);
        EXPECT_EQ(!page.view().rangeFootnote()->isHidden(), c.saysRange);
    }
}

// Reset disables itself: pressed from the keyboard, the keyboard stays on the session's button.
TEST(FocusPageTest, ResetFromTheKeyboardLeavesItOnTheSessionsButton) {
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    FocusPage page(model.facets());
    page.resize(600, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    page.flush();
    page.view().primaryButton()->click();
    page.flush();
    QPushButton* reset = page.view().resetButton();
    ASSERT_TRUE(reset->isEnabled());
    reset->setFocus(Qt::TabFocusReason);
    QTest::keyClick(reset, Qt::Key_Space);
    page.flush();
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), page.view().primaryButton());
}

} // namespace
} // namespace quillbrook
