#include "gui/pages/focus/FocusPage.h"

#include "gui/design/Announcer.h"
#include "gui/design/Footnote.h"
#include "gui/pages/focus/FocusPresenter.h"
#include "gui/pages/focus/FocusRing.h"
#include "gui/pages/focus/FocusView.h"

#include "support/ModelHarness.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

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

// A typed length under the stepper's minimum becomes the minimum and the page says the range;
// a page made anew while that custom length runs shows it, not the first 45.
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
        EXPECT_EQ(stepper.value(), 5);
        EXPECT_FALSE(page.view().rangeFootnote()->isHidden());
        EXPECT_EQ(page.view().rangeFootnote()->text(), "Choose a length from 5 to 180 minutes.");

        page.view().useButton()->click();
        page.flush();
        EXPECT_EQ(FocusPresenter::currentMinutes(model.focus()), 5);
        // The length chosen is heard as the ring tells it.
        EXPECT_EQ(Announcer::lastMessage(&page), QStringLiteral("05:00 Ready"));
        EXPECT_TRUE(page.view().rangeFootnote()->isHidden());
        page.view().primaryButton()->click();
    }
    FocusPage again(model.facets());
    again.flush();
    EXPECT_EQ(model.focus().phase(), FocusSession::Phase::running);
    EXPECT_EQ(again.view().stepper()->value(), 5);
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
