/*
 * Drives the real focus page widget with synthetic keys, focus changes and drops, and checks what
 * it shows and which callbacks it calls. Views come from the real presenter, so the tests cover
 * the presenter and the widget together. The widget does not change the session itself: a test
 * renders a view, acts on a control, reads what the callbacks recorded, and renders again when the
 * session should look different. Time for the arc comes from a clock function passed in, so no
 * test waits for an animation.
 */
#include "gui/pages/focus/FocusView.h"

#include "gui/design/AnimationTimeline.h"
#include "gui/design/Footnote.h"
#include "gui/pages/focus/FocusRing.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <map>

namespace quillbrook {
namespace {

// The same instant as in the presenter's tests. Any fixed time would do here, since sessions are
// measured from it.
const Date kFocusViewNoon = dateFromUnixSeconds(1789560000);

// Runs the session through the presenter, so the widget receives the same kind of view as in use.
// The calendar, log and custom length keep their defaults.
FocusPresenter::View focusViewOf(const FocusSession& session, Date now, std::string intent = {}) {
    FocusPresenter::State state;
    state.focus = session;
    state.now = now;
    state.intent = std::move(intent);
    return FocusPresenter::present(state);
}

// Shows a page and records its callbacks. The callbacks hold a pointer to this object, so it must
// stay where it was built and not be copied or moved. The members they write to are declared
// before the view, so they are built before it and destroyed after it.
struct FocusViewFixture {
    double clock = 0;
    int toggles = 0;
    int resets = 0;
    std::vector<int> chosen;
    std::vector<std::string> intents;
    FocusView view{{
                       [this] { ++toggles; },
                       [this] { ++resets; },
                       [this](int minutes) { chosen.push_back(minutes); },
                       [](int) {},
                       [this](const std::string& text) { intents.push_back(text); },
                       [] {},
                   },
                   nullptr,
                   [this] { return clock; }};

    FocusViewFixture() {
        view.resize(720, 420);
        view.show();
        // Keyboard focus goes only to widgets in the active window. Without this, setFocus() would
        // not take effect at once and the focus checks would fail.
        QApplication::setActiveWindow(&view);
    }
};

TEST(FocusViewTest, RendersEachPhase) {
    FocusViewFixture f;
    FocusSession running(25);
    running.start(kFocusViewNoon);
    // The intention is passed twice: inside the view for the line shown during a session, and on
    // its own as the second argument.
    f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon, "Ship it"), "Ship it");
    EXPECT_EQ(f.view.ring()->timeText(), "25:00");
    EXPECT_EQ(f.view.primaryButton()->text(), "Start");
    EXPECT_FALSE(f.view.resetButton()->isEnabled());
    EXPECT_TRUE(f.view.lengthRow()->isEnabled());
    // isHidden() reads the widget's own hidden flag, so the check does not depend on whether its
    // parents are on screen.
    EXPECT_TRUE(f.view.lengthFootnote()->isHidden());
    // An intention is already typed, yet its line stays hidden until the session starts.
    EXPECT_TRUE(f.view.intentionLine()->isHidden());
    // The second chip is the 25-minute one.
    EXPECT_TRUE(f.view.presetChips()[1]->isChecked());

    f.view.render(focusViewOf(running, kFocusViewNoon + Seconds(60), "Ship it"), "Ship it");
    EXPECT_EQ(f.view.ring()->timeText(), "24:00");
    EXPECT_EQ(f.view.primaryButton()->text(), "Pause");
    EXPECT_TRUE(f.view.resetButton()->isEnabled());
    EXPECT_FALSE(f.view.lengthRow()->isEnabled());
    EXPECT_FALSE(f.view.lengthFootnote()->isHidden());
    EXPECT_FALSE(f.view.intentionLine()->isHidden());
    EXPECT_EQ(f.view.intentionLine()->text(), "Ship it");
    // Plain text keeps an intention that looks like markup, such as "<b>x</b>", from being
    // rendered as rich text.
    EXPECT_EQ(f.view.intentionLine()->textFormat(), Qt::PlainText);
}

// Space toggles the timer from the primary button or anywhere else on the page; a focused
// button (a chip, "Use", "Reset") takes it as its own press, and the intention field types it.
TEST(FocusViewTest, SpaceTogglesUnlessAnotherControlHasTheKeyboard) {
    // Each case lists everything that one press may cause, so a press handled twice, by the
    // control and by the page, fails too. The chip reports its 15 minutes, and "Use" reports the
    // custom length, 45 by default.
    const struct {
        const char* focused;
        int toggles;
        int resets;
        std::vector<int> chosen;
        std::vector<std::string> intents;
    } cases[] = {
        {"primary", 1, 0, {}, {}}, {"intention", 0, 0, {}, {" "}}, {"chip", 0, 0, {15}, {}},
        {"use", 0, 0, {45}, {}},   {"reset", 0, 1, {}, {}},
    };
    for (const auto& c : cases) {
        FocusViewFixture f;
        // A paused session: "Reset" is enabled (the length row is not, so the chip and "Use" are
        // tried on a ready session).
        FocusSession session(25);
        if (std::string(c.focused) == "reset") {
            session.start(kFocusViewNoon);
            // Pausing at the instant of the start is enough: only the phase matters here, not the
            // time left.
            session.pause(kFocusViewNoon);
        }
        f.view.render(focusViewOf(session, kFocusViewNoon), "");
        const std::map<std::string, QWidget*> widgets = {
            {"primary", f.view.primaryButton()}, {"intention", f.view.intentField()},
            {"chip", f.view.presetChips()[0]},   {"use", f.view.useButton()},
            {"reset", f.view.resetButton()},
        };
        QWidget* target = widgets.at(c.focused);
        // A disabled control cannot take the focus, so this tells a wrong set-up from a wrong key
        // handler.
        ASSERT_TRUE(target->isEnabled()) << c.focused;
        target->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(target->hasFocus()) << c.focused;
        QTest::keyClick(target, Qt::Key_Space);
        EXPECT_EQ(f.toggles, c.toggles) << c.focused;
        EXPECT_EQ(f.resets, c.resets) << c.focused;
        EXPECT_EQ(f.chosen, c.chosen) << c.focused;
        EXPECT_EQ(f.intents, c.intents) << c.focused;
    }
}

// Return (or Enter) in the custom length uses it, as "Use" does; a length out of range is used
// as corrected, and the page hears why.
TEST(FocusViewTest, ReturnInTheCustomLengthUsesIt) {
    // The last case types 2, below the minimum: the length is corrected to the minimum and used,
    // and one refusal is reported. The valid lengths report none.
    const struct {
        const char* typed;
        Qt::Key press;
        int chosen;
        int refusals;
    } cases[] = {
        {"50", Qt::Key_Return, 50, 0},
        {"70", Qt::Key_Enter, 70, 0},
        {"2", Qt::Key_Return, FocusPresenter::kCustomMinimum, 1},
    };
    for (const auto& c : cases) {
        int refusals = 0;
        std::vector<int> chosen;
        // Built by hand rather than with the fixture, whose last callback does nothing: here it
        // counts the refusals.
        FocusView view{{
                           [] {},
                           [] {},
                           [&chosen](int minutes) { chosen.push_back(minutes); },
                           [](int) {},
                           [](const std::string&) {},
                           [&refusals] { ++refusals; },
                       },
                       nullptr,
                       [] { return 0.0; }};
        view.resize(720, 420);
        view.show();
        QApplication::setActiveWindow(&view);
        view.render(focusViewOf(FocusSession(25), kFocusViewNoon), "");
        QSpinBox* stepper = view.stepper();
        stepper->setFocus(Qt::TabFocusReason);
        // Selecting the current value first makes the typed digits replace it instead of being
        // added to it.
        stepper->selectAll();
        QTest::keyClicks(stepper, QString::fromLatin1(c.typed));
        // Qt reports Enter on the number pad with the keypad modifier, so the key is sent the same
        // way here.
        QTest::keyClick(stepper, c.press, c.press == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // Comparing the whole list also checks that the length is chosen once, not once for each
        // digit typed.
        EXPECT_EQ(chosen, std::vector<int>{c.chosen}) << c.typed;
        EXPECT_EQ(refusals, c.refusals) << c.typed;
    }
}

// The preset lengths are one Tab stop, the chosen one; the arrows choose the next length and
// wrap round at the ends.
TEST(FocusViewTest, ThePresetLengthsAreOneStopChosenWithTheArrows) {
    // The four chips are 15, 25, 50 and 90 minutes, in that order.
    FocusViewFixture f;
    f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon), "");
    const std::vector<QPushButton*>& chips = f.view.presetChips();
    ASSERT_EQ(chips.size(), 4U);
    std::vector<bool> stops;
    // Tests the Tab bit alone, since a chip outside the Tab order may still accept focus in other
    // ways, such as by click or from the arrow keys.
    for (const QPushButton* chip : chips)
        stops.push_back((chip->focusPolicy() & Qt::TabFocus) != 0);
    EXPECT_EQ(stops, (std::vector<bool>{false, true, false, false}));
    chips[1]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chips[1], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), chips[2]);
    // End jumps to the last chip, 90, and Right from there wraps to the first, 15. Each move
    // chooses its length at once, which gives 50, 90, 15 without any press of Space.
    QTest::keyClick(chips[2], Qt::Key_End);
    QTest::keyClick(chips[3], Qt::Key_Right);
    EXPECT_EQ(f.chosen, (std::vector<int>{50, 90, 15}));
    EXPECT_EQ(QApplication::focusWidget(), chips[0]);
}

// A session started with the pointer disables the lengths: the chip, the custom length or "Use"
// that held the keyboard hands it to the session's own button, not to Qt's next control.
TEST(FocusViewTest, StartingASessionHandsTheLengthsKeyboardToTheSessionsButton) {
    const char* const holders[] = {"chip", "custom length", "use"};
    for (const char* holder : holders) {
        SCOPED_TRACE(holder);
        FocusViewFixture f;
        f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon), "");
        const std::map<std::string, QWidget*> widgets = {
            {"chip", f.view.presetChips()[1]},
            {"custom length", f.view.stepper()},
            {"use", f.view.useButton()},
        };
        widgets.at(holder)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widgets.at(holder)->hasFocus());
        FocusSession running(25);
        running.start(kFocusViewNoon);
        // This render disables the length row while one of its controls has the focus, so the
        // hand-over has to happen within the call.
        f.view.render(focusViewOf(running, kFocusViewNoon), "");
        ASSERT_FALSE(f.view.lengthRow()->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f.view.primaryButton());
    }
}

// The fixture's clock is moved by hand. Going from 1.0 to 0.5, the arc stands at 0.75 after half a
// second and has arrived after one.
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
    // Reading the fraction at the end of the second also has to leave the ring settled, as the
    // next check shows.
    EXPECT_DOUBLE_EQ(ring.shownFraction(), 0.5);
    EXPECT_FALSE(ring.isMoving()) << "a settled arc asks for no more frames";

    // The target still changes while the page is hidden, but nothing would be seen moving, so no
    // animation may start.
    f.view.hide();
    ring.setArc(0.25, Tone::warning);
    EXPECT_FALSE(ring.timeline().isActive()) << "a hidden ring wakes no timer";
}

// The intention keeps a line's bytes: a drop past them is refused whole to its source (which keeps
// its text), never cut to the part that fits; one that fits is taken whole.
TEST(FocusViewTest, ADropPastTheIntentionsBytesIsRefusedWhole) {
    FocusViewFixture f;
    f.view.render(focusViewOf(FocusSession(25), kFocusViewNoon), "");
    QLineEdit& field = *f.view.intentField();
    // The long text is 5,000 one-byte letters, so its count of characters equals its count of
    // bytes.
    const struct {
        const char* what;
        QString dropped;
        bool refused;
    } cases[] = {
        {"past a line's bytes", QString(5'000, QLatin1Char('w')), true},
        {"within them", QStringLiteral("Ship the release"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field.clear();
        // Cleared after the field, so that a change reported by emptying the field is not counted
        // as coming from the drop.
        f.intents.clear();
        QMimeData data;
        data.setText(c.dropped);
        // Qt delivers a drag as enter, move and drop, and the field may refuse at any of them, so
        // all three are sent in that order. The events only point to the data, which must outlive
        // them.
        QDragEnterEvent enter(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &enter);
        QDragMoveEvent move(QPoint(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &move);
        EXPECT_EQ(move.isAccepted(), !c.refused);
        QDropEvent drop(QPointF(4, 4), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&field, &drop);
        // With a move, the source deletes its text when the drop is reported as done. A refusal
        // therefore has to show in the event, either as not accepted or as an ignored action.
        EXPECT_EQ(drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction, !c.refused);
        EXPECT_EQ(field.text(), c.refused ? QString() : c.dropped);
        // A refused drop reports no intention, and an accepted one reports the whole text exactly
        // once.
        EXPECT_EQ(f.intents,
                  c.refused ? std::vector<std::string>{} : std::vector<std::string>{c.dropped.toStdString()});
    }
}

} // namespace
} // namespace quillbrook
