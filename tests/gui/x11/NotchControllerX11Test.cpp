#include "gui/shell/NotchController.h"

#include "app/platform/DesktopSettings.h"
#include "app/platform/X11Desktop.h"
#include "gui/design/Announcer.h"
#include "gui/design/keyboard/KeyboardRing.h"
#include "gui/navigation/ContentArea.h"
#include "gui/notes/NoteEditorFrame.h"
#include "gui/notes/RichTextEditor.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

namespace quillbrook {
namespace {

using test::X11Session;
using namespace test::keysym;

class FakeDesktop : public DesktopSettings {
public:
    ColorScheme colorScheme() const override { return scheme; }
    bool reduceMotion() const override { return reduce; }
    void announce() { Q_EMIT changed(); }

    ColorScheme scheme = ColorScheme::noPreference;
    bool reduce = false;
};

// Counts the layout passes (layout requests and resizes) that reach the widgets inside `root`.
class LayoutCounter : public QObject {
public:
    explicit LayoutCounter(QWidget& root) : m_root(root) { qApp->installEventFilter(this); }
    ~LayoutCounter() override { qApp->removeEventFilter(this); }

    int passes = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::LayoutRequest && type != QEvent::Resize)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && (widget == &m_root || m_root.isAncestorOf(widget)))
            ++passes;
        return false;
    }

private:
    QWidget& m_root;
};

// A plain window that records the clicks it gets, to see what passes through the panel's margins.
class ClickTarget : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// The collapsed bar on Xvfb's 1920 × 1080 screen: 274 × 30 at the top centre, in a window 28
// pixels wider on each side and 28 taller.
const QRect kCollapsedShape(823, 0, 274, 30);
const QRect kCollapsedWindow(795, 0, 330, 58);
const QRect kOpenShape(500, 0, 920, 400);
const QRect kOpenWindow(472, 0, 976, 428);
const QPoint kOnBar(960, 12);
const QPoint kFarAway(100, 900);

class NotchControllerX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (!X11Session::available())
            GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
        X11Session::movePointer(kFarAway);
        model = &harness.build();
        // A first launch waits in the guided setup, which holds the panel open; these tests are
        // about an everyday panel.
        model->setShowOnboarding(false);
    }

    NotchController& build() {
        NotchController::Environment environment;
        environment.scheduler = &harness.scheduler;
        environment.desktop = &desktop;
        controller = std::make_unique<NotchController>(harness.root(), environment);
        // The application's start: the collapsed bar.
        controller->setExpanded(false, false);
        X11Session::settle();
        return *controller;
    }

    // Rests the pointer on the bar until the hover opening is waiting, then lets it run.
    void hoverOpen() {
        X11Session::movePointer(kFarAway);
        X11Session::movePointer(kOnBar);
        ASSERT_TRUE(X11Session::waitUntil([&] { return controller->hover().hasPending(); }));
        harness.scheduler.advance(model->settings().effectiveHoverDelay());
        ASSERT_TRUE(model->isExpanded());
        controller->finishAnimations();
        X11Session::settle();
    }

    test::ModelHarness harness;
    ModelCore* model = nullptr;
    FakeDesktop desktop;
    std::unique_ptr<NotchController> controller;
};

TEST_F(NotchControllerX11Test, TheCollapsedBarHangsTopCentreAndOnlyItsShapeTakesThePointer) {
    NotchController& c = build();
    NotchPanel& panel = c.panel();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.geometry(), kCollapsedWindow);
    EXPECT_EQ(c.shapeFrame(), kCollapsedShape);
    EXPECT_TRUE(X11Session::overrideRedirect(panel.windowHandle()));
    EXPECT_DOUBLE_EQ(model->cameraWidth(), 100);
    EXPECT_DOUBLE_EQ(model->topHeight(), 30);
    EXPECT_DOUBLE_EQ(model->panelWidth(), 920);
    EXPECT_DOUBLE_EQ(model->contentHeight(), 370);
    ASSERT_EQ(model->displays().size(), 1u);
    EXPECT_EQ(model->openingRefreshDelay(), 0.55);

    const auto input = X11Session::shapeRectangles(panel.windowHandle(), XCB_SHAPE_SK_INPUT);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0], QRect(28, 0, 274, 30));
    // Xvfb runs no compositor: the window is clipped to the visible shape.
    EXPECT_FALSE(panel.isTranslucent());
    EXPECT_EQ(panel.mask().boundingRect(), QRect(28, 0, 274, 30));

    // Idle: nothing animates and the pointer is not polled.
    EXPECT_FALSE(c.isAnimating());
    EXPECT_FALSE(c.hover().isPolling());
    EXPECT_FALSE(c.hover().hasPending());
}

TEST_F(NotchControllerX11Test, ClicksInTheMarginsReachTheWindowBelow) {
    ClickTarget below;
    below.setGeometry(700, 0, 520, 200);
    below.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&below));
    NotchController& c = build();
    c.panel().orderFront();
    X11Session::settle();

    X11Session::click({800, 10}); // beside the bar, inside the panel's window
    X11Session::click({960, 45}); // below the bar, inside the window's bottom margin
    EXPECT_EQ(below.presses, 2);
    X11Session::click(kOnBar); // on the bar: the panel takes it and opens
    EXPECT_EQ(below.presses, 2);
    EXPECT_TRUE(model->isExpanded());
}

TEST_F(NotchControllerX11Test, HoverOpensAfterTheDelayAndLeavingClosesAfter600Milliseconds) {
    NotchController& c = build();
    model->settings().setHoverDelay(0.25);
    X11Session::movePointer(kOnBar);
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.hover().hasPending(); }));
    harness.scheduler.advance(0.249);
    EXPECT_FALSE(model->isExpanded());
    harness.scheduler.advance(0.001);
    ASSERT_TRUE(model->isExpanded());

    // Open: the window and the shape take the open frame at once; the content follows.
    EXPECT_EQ(c.panel().geometry(), kOpenWindow);
    EXPECT_EQ(c.shapeFrame(), kOpenShape);
    EXPECT_EQ(X11Session::shapeRectangles(c.panel().windowHandle(), XCB_SHAPE_SK_INPUT),
              std::vector<QRect>{QRect(28, 0, 920, 400)});
    EXPECT_FALSE(model->contentReady());
    harness.scheduler.advance(0.11);
    EXPECT_TRUE(model->contentReady());
    EXPECT_TRUE(c.hover().isPolling());
    // Without a compositor the window is clipped to the shape as drawn, which grows with the
    // animation: let it finish so the whole open shape takes the pointer.
    c.finishAnimations();

    // Out and back within 600 ms keeps it open.
    X11Session::movePointer(kFarAway);
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.hover().hasPending(); }));
    harness.scheduler.advance(0.3);
    X11Session::movePointer({960, 300});
    harness.scheduler.advance(0.1); // the poll sees it back
    harness.scheduler.advance(1);
    EXPECT_TRUE(model->isExpanded());

    // Out for longer closes: the shape is small at once, the window 560 ms later.
    X11Session::movePointer(kFarAway);
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.hover().hasPending(); }));
    harness.scheduler.advance(0.599);
    EXPECT_TRUE(model->isExpanded());
    harness.scheduler.advance(0.001);
    ASSERT_FALSE(model->isExpanded());
    EXPECT_FALSE(model->contentReady());
    EXPECT_EQ(c.shapeFrame(), kCollapsedShape);
    EXPECT_EQ(c.panel().geometry(), kOpenWindow);
    EXPECT_TRUE(c.collapsing());
    harness.scheduler.advance(0.559);
    EXPECT_EQ(c.panel().geometry(), kOpenWindow);
    harness.scheduler.advance(0.001);
    EXPECT_EQ(c.panel().geometry(), kCollapsedWindow);
    EXPECT_FALSE(c.collapsing());
    EXPECT_TRUE(c.panel().isVisible());
    EXPECT_FALSE(c.hover().isPolling());
}

TEST_F(NotchControllerX11Test, LeavingAHeldPanelKeepsItOpen) {
    struct Case {
        const char* name;
        std::function<void(ModelCore&)> hold;
        // What a screen reader hears of it as the pointer leaves: a draft's hold says why; the
        // pin says so itself, and the others are in view.
        const char* told;
    };
    const Case cases[] = {
        {"pinned", [](ModelCore& m) { m.setIsPinned(true); }, ""},
        {"dialog", [](ModelCore& m) { m.setDialogOpen(true); }, ""},
        {"draft", [](ModelCore& m) { m.setDraft("github.token", "ghp_unsaved"); },
         "Kept open: a GitHub draft \u00b7 Esc closes"},
        {"setup", [](ModelCore& m) { m.setShowOnboarding(true); }, ""},
        {"no hover", [](ModelCore& m) { m.settings().setOpenOnHover(false); }, ""},
    };
    for (const Case& c : cases) {
        controller.reset();
        model = &harness.build();
        model->setShowOnboarding(false);
        build();
        X11Session::movePointer(kFarAway);
        controller->setExpanded(true, false);
        X11Session::movePointer(kOnBar);
        harness.scheduler.advance(0.2);
        c.hold(*model);
        X11Session::movePointer(kFarAway);
        harness.scheduler.advance(0.2);
        harness.scheduler.advance(2);
        EXPECT_TRUE(model->isExpanded()) << c.name;
        EXPECT_EQ(Announcer::lastMessage(&controller->rootView()), QString::fromUtf8(c.told)) << c.name;
        controller.reset();
    }
}

TEST_F(NotchControllerX11Test, EscapeAndTheBarClosePinnedPanels) {
    NotchController& c = build();
    model->setIsPinned(true);
    hoverOpen();
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.panel().isActiveWindow(); }));
    QTest::keyClick(&c.panel(), Qt::Key_Escape);
    EXPECT_FALSE(model->isExpanded());
    harness.scheduler.advance(0.6);

    hoverOpen();
    // A moment after the hover opened it, as a click meant for the open panel comes.
    X11Session::settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    X11Session::click(kOnBar);
    EXPECT_FALSE(model->isExpanded());
    EXPECT_TRUE(model->isPinned());
}

// A click on the bar that comes as the hover opens the panel was meant for the closed bar: the
// panel stays open, and a later click closes it. A double-click on the bar opens it as one click.
TEST_F(NotchControllerX11Test, AClickAsTheHoverOpensThePanelLeavesItOpen) {
    build();
    hoverOpen();
    X11Session::click(kOnBar);
    controller->finishAnimations();
    EXPECT_TRUE(model->isExpanded()) << "the click just after the hover's opening";
    X11Session::settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    X11Session::click(kOnBar);
    controller->finishAnimations();
    EXPECT_FALSE(model->isExpanded()) << "a later click";

    model->settings().setOpenOnHover(false);
    X11Session::settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    X11Session::doubleClick(kOnBar);
    controller->finishAnimations();
    X11Session::settle();
    EXPECT_TRUE(model->isExpanded()) << "a double-click";
}

// Escape with the pointer resting on the bar closes the panel for good: the bar under the
// still pointer does not open it again, and leaving it and coming back does.
TEST_F(NotchControllerX11Test, EscapeWithThePointerOnTheBarStaysClosedUntilThePointerComesBack) {
    NotchController& c = build();
    hoverOpen();
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.panel().isActiveWindow(); }));
    QTest::keyClick(&c.panel(), Qt::Key_Escape);
    ASSERT_FALSE(model->isExpanded());
    for (int step = 0; step < 10; ++step) {
        X11Session::settle();
        harness.scheduler.advance(0.3);
    }
    c.finishAnimations();
    X11Session::settle();
    harness.scheduler.advance(1);
    EXPECT_FALSE(model->isExpanded()) << "opened again under the still pointer";

    X11Session::movePointer(kFarAway);
    X11Session::movePointer(kOnBar);
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.hover().hasPending(); }));
    harness.scheduler.advance(model->settings().effectiveHoverDelay());
    EXPECT_TRUE(model->isExpanded());
}

TEST_F(NotchControllerX11Test, TheKeyboardGoesBackToTheWindowThatHadIt) {
    ClickTarget editor;
    editor.setGeometry(200, 500, 400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.activateWindow();
    ASSERT_TRUE(X11Session::waitUntil([&] { return editor.isActiveWindow(); }));

    NotchController& c = build();
    hoverOpen();
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.panel().isActiveWindow(); }));
    QTest::keyClick(&c.panel(), Qt::Key_Escape);
    EXPECT_TRUE(X11Session::waitUntil([&] { return editor.isActiveWindow(); }));
}

// Typed on the real keyboard into the scratchpad: Ctrl+F opens the find row, the first Escape
// closes only that row (the editor has the keyboard again), the second closes the panel.
TEST_F(NotchControllerX11Test, EscapeClosesTheNoteFindRowBeforeThePanel) {
    constexpr xcb_keysym_t kLetterF = 0x66;
    ASSERT_NE(X11Session::keycodeOf(kEscape), 0);
    model->navigate(Section::notes);
    NotchController& c = build();
    hoverOpen();
    // The content fades in after its delay.
    harness.scheduler.advance(1);
    c.finishAnimations();
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.panel().isActiveWindow(); }));
    NoteEditorFrame* frame = nullptr;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        frame = c.panel().findChild<NoteEditorFrame*>();
        return frame != nullptr && frame->isVisible();
    }));
    frame->editor().setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(X11Session::waitUntil([&] { return frame->editor().hasFocus(); }));

    X11Session::pressKey(kLetterF, {kControl});
    ASSERT_TRUE(X11Session::waitUntil([&] { return frame->isFindOpen(); }));
    EXPECT_TRUE(frame->findField().hasFocus());

    X11Session::pressKey(kEscape);
    EXPECT_TRUE(X11Session::waitUntil([&] { return !frame->isFindOpen(); }));
    EXPECT_TRUE(frame->editor().hasFocus());
    X11Session::settle(100);
    EXPECT_TRUE(model->isExpanded());

    X11Session::pressKey(kEscape);
    EXPECT_TRUE(X11Session::waitUntil([&] { return !model->isExpanded(); }));
}

TEST_F(NotchControllerX11Test, CtrlDigitsAskForTabs) {
    NotchController& c = build();
    QSignalSpy spy(&c, &NotchController::navigationRequested);
    hoverOpen();
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.panel().isActiveWindow(); }));
    QTest::keyClick(&c.panel(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(&c.panel(), Qt::Key_9, Qt::ControlModifier);
    QTest::keyClick(&c.panel(), Qt::Key_5); // without Ctrl: nothing
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 8);
}

TEST_F(NotchControllerX11Test, OpenedFromTheMenuClosesOnlyAfterThePointerEnteredAndLeft) {
    NotchController& c = build();
    c.setExpanded(true, false);
    c.finishAnimations();
    X11Session::movePointer({1700, 900});
    harness.scheduler.advance(3);
    X11Session::movePointer({200, 800});
    harness.scheduler.advance(3);
    EXPECT_TRUE(model->isExpanded());

    X11Session::movePointer({960, 200});
    harness.scheduler.advance(0.1);
    EXPECT_TRUE(c.hover().pointerInside());
    X11Session::movePointer(kFarAway);
    harness.scheduler.advance(0.1);
    harness.scheduler.advance(0.6);
    EXPECT_FALSE(model->isExpanded());
}

TEST_F(NotchControllerX11Test, OpenedFromOutsideWithThePointerElsewhereStaysOpen) {
    NotchController& c = build();
    X11Session::movePointer(kFarAway);
    // A notification's click goes through the model's navigation, which asks for the panel.
    model->navigate(Section::github);
    ASSERT_TRUE(model->isExpanded());
    c.finishAnimations();
    EXPECT_FALSE(c.hover().pointerInside());
    harness.scheduler.advance(0.1);
    X11Session::movePointer({200, 800});
    harness.scheduler.advance(0.1);
    harness.scheduler.advance(NotchHover::kLeaveDelay + 0.5);
    EXPECT_TRUE(model->isExpanded());
}

TEST_F(NotchControllerX11Test, OpeningAgainDuringTheShrinkKeepsTheWindowAndOverlayHidesTheBar) {
    NotchController& c = build();
    c.setExpanded(true, false);
    c.setExpanded(false, false);
    harness.scheduler.advance(0.3);
    c.setExpanded(true, false);
    harness.scheduler.advance(2);
    EXPECT_EQ(c.panel().geometry(), kOpenWindow);
    EXPECT_TRUE(model->isExpanded());

    // Overlay off while open: collapses, and the window goes 560 ms later.
    model->settings().setOverlayEnabled(false);
    EXPECT_FALSE(model->isExpanded());
    harness.scheduler.advance(0.55);
    EXPECT_TRUE(c.panel().isVisible());
    harness.scheduler.advance(0.01);
    EXPECT_FALSE(c.panel().isVisible());
    // Overlay on while hidden: the bar shows at once.
    model->settings().setOverlayEnabled(true);
    EXPECT_TRUE(c.panel().isVisible());
    EXPECT_EQ(c.panel().geometry(), kCollapsedWindow);
}

TEST_F(NotchControllerX11Test, DisplaySettingsAndSizesLayOutAgain) {
    NotchController& c = build();
    // A display that is not attached: the first screen, and the setting is kept.
    model->settings().setPreferredDisplay("HDMI-9");
    EXPECT_EQ(c.panel().geometry(), kCollapsedWindow);
    EXPECT_EQ(model->settings().preferredDisplay(), "HDMI-9");
    model->settings().setPreferredDisplay(model->displays().at(0).id);
    EXPECT_EQ(c.panel().geometry(), kCollapsedWindow);

    c.setExpanded(true, false);
    model->settings().setPanelSize(PanelSize::large);
    EXPECT_EQ(c.shapeFrame(), QRect(420, 0, 1080, 490));
    EXPECT_DOUBLE_EQ(model->panelWidth(), 1080);
    EXPECT_DOUBLE_EQ(model->contentHeight(), 460);
    model->settings().setPanelSize(PanelSize::compact);
    EXPECT_EQ(c.shapeFrame(), QRect(570, 0, 780, 350));
}

// The size picker used from the keyboard shrinks the panel away from a pointer standing still over
// the larger one: that is no leaving. The pointer entering the new shape and leaving it closes it.
TEST_F(NotchControllerX11Test, ASmallerSizeChosenFromTheKeyboardIsNoLeavingOfAStillPointer) {
    NotchController& c = build();
    hoverOpen();
    // Over the regular panel, beside where the compact one ends.
    const QPoint besideCompact(530, 200);
    X11Session::movePointer(besideCompact);
    harness.scheduler.advance(0.2);
    ASSERT_TRUE(model->isExpanded());
    KeyboardRing::follow();
    // A key chose the size (the picker's arrow; here a key that does nothing else).
    QTest::keyClick(&c.panel(), Qt::Key_Shift);
    model->settings().setPanelSize(PanelSize::compact);
    ASSERT_FALSE(c.shapeFrame().contains(besideCompact));
    c.finishAnimations();
    X11Session::settle();
    harness.scheduler.advance(0.2);
    harness.scheduler.advance(2);
    EXPECT_TRUE(model->isExpanded()) << "the panel closed under a pointer that never moved";

    // Entered, then left: that closes it.
    X11Session::movePointer({960, 200});
    harness.scheduler.advance(0.2);
    X11Session::movePointer(kFarAway);
    ASSERT_TRUE(X11Session::waitUntil([&] { return c.hover().hasPending(); }));
    harness.scheduler.advance(0.6);
    EXPECT_FALSE(model->isExpanded());
}

TEST_F(NotchControllerX11Test, ADesktopPanelAtTheTopPushesThePanelBelowIt) {
    NotchController& c = build();
    ASSERT_EQ(c.panel().geometry(), kCollapsedWindow);
    X11Session::setWorkArea({0, 32, 1920, 1048});
    const bool moved =
        X11Session::waitUntil([&] { return c.panel().geometry() == kCollapsedWindow.translated(0, 32); });
    const QRect shape = c.shapeFrame();
    X11Session::setWorkArea({0, 0, 1920, 1080});
    const bool back = X11Session::waitUntil([&] { return c.panel().geometry() == kCollapsedWindow; });
    if (!moved && QGuiApplication::primaryScreen()->availableGeometry().top() == 0)
        GTEST_SKIP() << "this X server's screen does not report a work area";
    EXPECT_TRUE(moved);
    EXPECT_EQ(shape, kCollapsedShape.translated(0, 32));
    EXPECT_TRUE(back);
}

TEST_F(NotchControllerX11Test, ThePanelLeavesWithTheLastScreenAndComesBackWithOne) {
    bool screensGone = false;
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    environment.screens = [&] {
        std::vector<PanelScreen> screens;
        if (!screensGone)
            screens.push_back({"DP-1", "Desk", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}});
        return screens;
    };
    controller = std::make_unique<NotchController>(harness.root(), environment);
    controller->setExpanded(false, false);
    ASSERT_TRUE(controller->panel().isVisible());

    screensGone = true;
    controller->relayout();
    EXPECT_FALSE(controller->panel().isVisible());
    EXPECT_TRUE(model->displays().empty());
    EXPECT_DOUBLE_EQ(model->panelWidth(), 920); // the last sizes stay

    screensGone = false;
    controller->relayout();
    EXPECT_TRUE(controller->panel().isVisible());
    EXPECT_EQ(controller->panel().geometry(), kCollapsedWindow);
    EXPECT_EQ(model->displays(), (std::vector<DisplayChoice>{{"DP-1", "Desk"}}));

    // Hidden by the overlay setting, it stays hidden when a screen returns.
    model->settings().setOverlayEnabled(false);
    screensGone = true;
    controller->relayout();
    screensGone = false;
    controller->relayout();
    EXPECT_FALSE(controller->panel().isVisible());
}

// A dialog window shown through the controller is transient for the panel and above it; the
// panel steps down only to just below the dialog, not below the other windows, sets the dialog
// flag while the dialog is open and is back on top when it closes.
TEST_F(NotchControllerX11Test, ADialogStaysAboveThePanelWithoutSinkingItBelowOtherWindows) {
    QWidget other;
    other.setGeometry(300, 200, 400, 300);
    other.show();
    X11Session::settle();
    NotchController& c = build();
    c.setExpanded(true, false);
    c.finishAnimations();
    X11Session::settle();

    auto* dialog = new QWidget(nullptr, Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setGeometry(700, 300, 400, 200);
    c.present(dialog);
    EXPECT_TRUE(c.panel().atDialogLevel());
    EXPECT_TRUE(model->dialogOpen());
    EXPECT_EQ(c.openDialogs(), 1);
    ASSERT_TRUE(X11Session::waitUntil([&] { return dialog->windowHandle()->isExposed(); }));
    X11Session::settle(150);
    // Ordering the panel front while the dialog is open does not put it over the dialog.
    c.setExpanded(true, false);
    X11Session::settle();
    const auto id = [](QWidget& widget) {
        return static_cast<xcb_window_t>(X11Desktop::topLevelOf(static_cast<std::uint32_t>(widget.winId())));
    };
    std::vector<int> order = X11Session::stackingPositions({id(other), id(c.panel()), id(*dialog)});
    ASSERT_TRUE(std::none_of(order.begin(), order.end(), [](int position) { return position < 0; }));
    EXPECT_LT(order[0], order[1]); // not sunk below the other window
    EXPECT_LT(order[1], order[2]); // the dialog above it

    dialog->close();
    X11Session::settle();
    EXPECT_FALSE(c.panel().atDialogLevel());
    EXPECT_FALSE(model->dialogOpen());
    EXPECT_EQ(c.openDialogs(), 0);
    order = X11Session::stackingPositions({id(other), id(c.panel())});
    EXPECT_GT(order[1], order[0]); // back on top
}

TEST_F(NotchControllerX11Test, AppearanceFollowsTheSettingAndTheDesktop) {
    desktop.scheme = DesktopSettings::ColorScheme::dark;
    NotchController& c = build();
    EXPECT_EQ(c.rootView().appearance(), Appearance::Dark); // "system"
    model->settings().setAppearance("light");
    EXPECT_EQ(c.rootView().appearance(), Appearance::Light);
    model->settings().setAppearance("unknown");
    EXPECT_EQ(c.rootView().appearance(), Appearance::Dark);
    desktop.scheme = DesktopSettings::ColorScheme::light;
    desktop.announce();
    EXPECT_EQ(c.rootView().appearance(), Appearance::Light);
}

TEST_F(NotchControllerX11Test, TheOpeningMovesAtOnceAndLaysOutNoHiddenPage) {
    NotchController& c = build();
    QWidget& content = *c.rootView().panelContent();
    const int built = c.rootView().content()->pagesBuilt();
    LayoutCounter layouts(content);

    c.setExpanded(true, true);
    // The frame painted with the open window already shows the shape growing.
    EXPECT_GT(c.rootView().expansion(), 0);
    EXPECT_LT(c.rootView().expansion(), 0.1);
    // While the shape grows the content waits hidden: the animation's frames lay nothing out.
    X11Session::settle(150);
    EXPECT_GT(c.rootView().expansion(), 0.1);
    EXPECT_TRUE(content.isHidden());
    EXPECT_EQ(layouts.passes, 0);
    EXPECT_EQ(c.rootView().content()->pagesBuilt(), built);

    // Then only the page shown is built (the collapsed panel built none) and laid out; no other
    // tab's page exists.
    harness.scheduler.advance(0.11);
    X11Session::settle();
    EXPECT_FALSE(content.isHidden());
    EXPECT_GT(layouts.passes, 0);
    EXPECT_EQ(c.rootView().content()->pagesBuilt(), built + 1);
}

TEST_F(NotchControllerX11Test, ReduceMotionShowsTheContentAtOnce) {
    desktop.reduce = true;
    NotchController& c = build();
    c.setExpanded(true, true);
    EXPECT_FALSE(model->contentReady());
    harness.scheduler.advance(0);
    EXPECT_TRUE(model->contentReady());
    // The opening is a short ease-out: over well within a third of a second.
    EXPECT_TRUE(X11Session::waitUntil([&] { return !c.isAnimating(); }, 2000));
    EXPECT_DOUBLE_EQ(c.rootView().expansion(), 1);
}

} // namespace
} // namespace quillbrook
