#include "gui/pages/focus/FocusView.h"

#include "gui/design/AnimationTimeline.h"
#include "gui/design/Footnote.h"
#include "gui/pages/focus/FocusRing.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace quillbrook {
namespace {

const Date kFocusViewNoon = dateFromUnixSeconds(1789560000);

FocusPresenter::View focusViewOf(const FocusSession& session, Date now, std::string intent = {}) {
    FocusPresenter::State state;
    state.focus = session;
    state.now = now;
    state.intent = std::move(intent);
    return FocusPresenter::present(state);
}

struct FocusViewFixture {
    double clock = 0;
    int toggles = 0;
    std::vector<int> chosen;
    std::vector<std::string> intents;
    FocusView view{{
                       [this] { ++toggles; },
                       [] {},
                       [this](int minutes) { chosen.push_back(minutes); },
                       [](int) {},
                       [this](const std::string& text) { intents.push_back(text); },
                   },
                   nullptr,
                   [this] { return clock; }};

    FocusViewFixture() {
        view.resize(720, 420);
        view.show();
        QApplication::setActiveWindow(&view);
    }
};

TEST(FocusViewTest, RendersEachPhase) {
    FocusViewFixture f;
    FocusSession running(25);
    running.start(kFocusViewNoon);
    f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon, "Ship it"), "Ship it");
    EXPECT_EQ(f.view.ring()->timeText(), "25:00");
    EXPECT_EQ(f.view.primaryButton()->text(), "Start");
    EXPECT_FALSE(f.view.resetButton()->isEnabled());
    EXPECT_TRUE(f.view.lengthRow()->isEnabled());
    EXPECT_TRUE(f.view.lengthFootnote()->isHidden());
    EXPECT_TRUE(f.view.intentionLine()->isHidden());
    EXPECT_TRUE(f.view.presetChips()[1]->isChecked());

    f.view.render(focusViewOf(running, kFocusViewNoon + Seconds(60), "Ship it"), "Ship it");
    EXPECT_EQ(f.view.ring()->timeText(), "24:00");
    EXPECT_EQ(f.view.primaryButton()->text(), "Pause");
    EXPECT_TRUE(f.view.resetButton()->isEnabled());
    EXPECT_FALSE(f.view.lengthRow()->isEnabled());
    EXPECT_FALSE(f.view.lengthFootnote()->isHidden());
    EXPECT_FALSE(f.view.intentionLine()->isHidden());
    EXPECT_EQ(f.view.intentionLine()->text(), "Ship it");
    EXPECT_EQ(f.view.intentionLine()->textFormat(), Qt::PlainText);
}

TEST(FocusViewTest, SpaceTogglesExceptInTheIntentionFieldOrOnAChip) {
    FocusViewFixture f;
    f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon), "");
    f.view.primaryButton()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(f.toggles, 1);

    f.view.intentField()->setFocus();
    QTest::keyClick(f.view.intentField(), Qt::Key_Space);
    EXPECT_EQ(f.toggles, 1);
    EXPECT_EQ(f.intents, std::vector<std::string>{" "});

    f.view.presetChips()[0]->setFocus();
    QTest::keyClick(f.view.presetChips()[0], Qt::Key_Space);
    EXPECT_EQ(f.toggles, 1);
    EXPECT_EQ(f.chosen, std::vector<int>{15});
}

TEST(FocusViewTest, TheArcMovesOverOneSecondOnlyWhileShown) {
    FocusViewFixture f;
    FocusRing& ring = *f.view.ring();
    ring.setArc(1.0, Tone::accent);
    EXPECT_DOUBLE_EQ(ring.shownFraction(), 1.0);
    EXPECT_FALSE(ring.timeline().isActive());
    ring.setArc(0.5, Tone::accent);
    EXPECT_TRUE(ring.timeline().isActive());
    f.clock = 0.5;
    EXPECT_DOUBLE_EQ(ring.shownFraction(), 0.75);
    f.clock = 1.0;
    EXPECT_DOUBLE_EQ(ring.shownFraction(), 0.5);
    EXPECT_FALSE(ring.isMoving()) << "a settled arc asks for no more frames";

    f.view.hide();
    ring.setArc(0.25, Tone::warning);
    EXPECT_FALSE(ring.timeline().isActive()) << "a hidden ring wakes no timer";
}

} // namespace
} // namespace quillbrook
