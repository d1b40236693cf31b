// The open panel with the keyboard alone: Tab reaches the header's controls and the tab bar in
// the order they are seen, each showing a focus ring, and the tab bar's entries are chosen with
// the arrow keys and Return, all typed on the real keyboard through XTest.
#include "app/model/AppModel.h"
#include "app/model/ModelFacets.h"
#include "gui/navigation/ContentArea.h"
#include "gui/navigation/TabBar.h"
#include "gui/navigation/TabStrip.h"
#include "gui/shell/IconButton.h"
#include "gui/shell/NotchController.h"
#include "gui/shell/NotchPanel.h"
#include "gui/shell/NotchRootView.h"
#include "gui/shell/PanelHeader.h"
#include "gui/shell/ProjectSwitcher.h"
#include "support/ModelHarness.h"
#include "x11/X11Session.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace quillbrook {
namespace keyboard_focus_x11_test {

using test::X11Session;

constexpr xcb_keysym_t kTab = 0xff09;
constexpr xcb_keysym_t kShift = 0xffe1;
constexpr xcb_keysym_t kRight = 0xff53;
constexpr xcb_keysym_t kReturn = 0xff0d;

// What `widget` looks like now.
QImage looks(QWidget* widget) {
    return widget->grab().toImage();
}

TEST(KeyboardFocusX11Test, TabReachesTheHeaderAndTheTabBarWithAVisibleRing) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server (scripts/headless runs Xvfb)";
    X11Session::movePointer({100, 900});
    test::ModelHarness harness;
    ModelCore& model = harness.build();
    model.setShowOnboarding(false);
    model.navigate(Section::focus);
    NotchController::Environment environment;
    environment.scheduler = &harness.scheduler;
    NotchController controller(harness.root(), environment);
    controller.setExpanded(true, false);
    harness.scheduler.advance(0.2);
    controller.finishAnimations();
    X11Session::settle(200);
    ASSERT_TRUE(X11Session::waitUntil([&] { return controller.panel().isActiveWindow(); }));

    PanelHeader& header = *controller.rootView().header();
    TabStrip& strip = controller.rootView().findChild<TabBar*>()->strip();
    const std::vector<QWidget*> stops{header.switcher(), header.pin(), header.collapse(), &strip};
    // The window has the keyboard, no control the focus yet: Tab starts at the first one.
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    std::vector<QImage> unfocused;
    for (QWidget* stop : stops)
        unfocused.push_back(looks(stop));

    // Tab round the panel once, noting where each of the four stops came.
    std::vector<int> reached(stops.size(), -1);
    int pageReached = -1;
    for (int press = 0; press < 60; ++press) {
        X11Session::pressKey(kTab);
        if (pageReached < 0 && controller.rootView().content()->isAncestorOf(QApplication::focusWidget()))
            pageReached = press;
        for (std::size_t which = 0; which < stops.size(); ++which)
            if (QApplication::focusWidget() == stops[which] && reached[which] < 0) {
                reached[which] = press;
                EXPECT_NE(looks(stops[which]), unfocused[which]) << "a focus ring shows on stop " << which;
            }
        if (std::none_of(reached.begin(), reached.end(), [](int at) { return at < 0; }))
            break;
    }
    for (std::size_t which = 0; which < stops.size(); ++which)
        ASSERT_GE(reached[which], 0) << "stop " << which << " is never reached";
    EXPECT_LT(reached[0], reached[1]);
    EXPECT_LT(reached[1], reached[2]);
    // The page between the header and the tab bar under it.
    EXPECT_LT(reached[2], pageReached);
    EXPECT_LT(pageReached, reached[3]);

    // Shift+Tab goes back; on the tab bar the arrow keys move and Return chooses.
    while (QApplication::focusWidget() != &strip)
        X11Session::pressKey(kTab);
    const Tab before = model.facets().navigation.selectedTab();
    X11Session::pressKey(kRight);
    EXPECT_EQ(model.facets().navigation.selectedTab(), before) << "moving does not choose";
    X11Session::pressKey(kReturn);
    X11Session::settle(100);
    EXPECT_NE(model.facets().navigation.selectedTab(), before);
    EXPECT_EQ(QApplication::focusWidget(), &strip);
    X11Session::pressKey(kTab, {kShift});
    EXPECT_NE(QApplication::focusWidget(), &strip);
}

} // namespace keyboard_focus_x11_test
} // namespace quillbrook
