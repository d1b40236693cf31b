#include "gui/pages/focus/FocusPage.h"

#include "gui/pages/focus/FocusRing.h"
#include "gui/pages/focus/FocusView.h"

#include "support/ModelHarness.h"

#include <QPushButton>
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

} // namespace
} // namespace quillbrook
