#include "gui/design/PanelStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// Window tests need a real X server: they run on Qt's xcb platform when a display is reachable
// (scripts/headless starts Xvfb) and skip themselves on the offscreen platform otherwise.
int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "offscreen", 1);
    // Xvfb has no GPU, and this process loads no OpenGL driver: Qt's xcb platform gets no GL
    // integration, and the web engine and its Qt Quick view draw in software. Otherwise the web
    // engine's start probes GLX, which loads Mesa's software driver (swrast_dri.so) into this
    // process; whether that driver leaves an allocation behind depends on the machine, and it
    // is unloaded before the leak check reports, so the report names no module a suppression
    // could match. The application itself still uses whatever GL the desktop has.
    setenv("QT_XCB_GL_INTEGRATION", "none", 0);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    setenv("QT_QUICK_BACKEND", "software", 0);
    // No test reaches a deployment's site on the network: a Vercel host resolves to nothing, and a
    // test that shows a site loads its own loopback page in its place. The web engine reads its
    // switches from the application's arguments too, where one may hold spaces.
    std::vector<char*> arguments(argv, argv + argc);
    std::string noVercel = "--host-resolver-rules=MAP *.vercel.app ~NOTFOUND";
    arguments.push_back(noVercel.data());
    arguments.push_back(nullptr);
    int count = argc + 1;
    QApplication app(count, arguments.data());
    // The application's style, as the executable installs it.
    quillbrook::PanelStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
