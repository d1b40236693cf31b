#include "gui/design/PanelStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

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
    QApplication app(argc, argv);
    // The application's style, as the executable installs it.
    quillbrook::PanelStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
