// The open panel when Qt replaces its native window: the web view draws through OpenGL, and the
// first one to enter a shown panel makes Qt destroy the panel's X window and make another. Its
// ctest entry runs with Qt's GL integration (Xvfb's software GLX), which the other window tests
// leave out.
#include "app/platform/X11Desktop.h"
#include "gui/pages/deployments/DeploymentLiveView.h"
#include "gui/shell/NotchPanel.h"
#include "support/LoopbackServer.h"
#include "x11/X11Session.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace quillbrook {
namespace panel_window_replaced_x11_test {

using test::X11Session;

TEST(PanelWindowReplacedX11Test, TheOpenPanelKeepsTheKeyboardAndItsClicksWhenTheWebViewReplacesItsWindow) {
    if (!X11Session::available())
        GTEST_SKIP() << "needs an X server";
    const char* integration = std::getenv("QT_XCB_GL_INTEGRATION");
    if (integration != nullptr && std::strcmp(integration, "none") == 0)
        GTEST_SKIP() << "needs Qt's GL integration (its ctest entry sets it)";
    std::atomic<int> served{0}; // outlives the server's threads
    test::LoopbackServer server;
    server.server().Get("/", [&served](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_content("<html><body>live</body></html>", "text/html");
    });
    server.start();

    NotchPanel panel(true);
    int replaced = 0;
    int presses = 0;
    panel.onWindowReplaced = [&replaced] { ++replaced; };
    panel.onPress = [&] {
        ++presses;
        if (!panel.hasKeyboard())
            panel.makeKey();
    };
    auto* content = new QWidget;
    panel.setContent(content);
    panel.setGeometry(560, 0, 800, 560);
    panel.orderFront();
    ASSERT_TRUE(X11Session::waitUntil([&] { return panel.windowHandle()->isExposed(); }));
    panel.makeKey();
    ASSERT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));
    const WId first = panel.winId();

    auto* live = new DeploymentLiveView({}, {}, content);
    live->setGeometry(0, 0, 800, 560);
    live->show();
    DeploymentLivePresenter::View view;
    view.kind = DeploymentLivePresenter::Kind::site;
    view.entries = {{"dpl_1", "Production · main · 14 Dec 2026, 12:00"}};
    view.chosen = "dpl_1";
    view.address = "http://127.0.0.1:" + std::to_string(server.port()) + "/";
    view.host = "127.0.0.1";
    live->render(view);
    ASSERT_TRUE(X11Session::waitUntil([&] { return served > 0; }, 20000)) << "the site was not loaded";
    X11Session::settle(500);
    // Without OpenGL on this display the web view draws without it, and Qt keeps the window.
    if (panel.winId() == first)
        GTEST_SKIP() << "Qt kept the panel's window: no OpenGL on this display";
    EXPECT_EQ(replaced, 1);

    // The new window has the keyboard the old one had.
    EXPECT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));

    // Another window takes the keyboard; a click into the panel's new window takes it back.
    QWidget other;
    other.setGeometry(200, 700, 300, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == other.winId(); }));
    X11Session::click(live->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(X11Session::waitUntil([&] { return presses > 0; })) << "the click was not seen";
    EXPECT_TRUE(X11Session::waitUntil([&] { return X11Desktop::focusedWindow() == panel.winId(); }));
}

} // namespace panel_window_replaced_x11_test
} // namespace quillbrook
