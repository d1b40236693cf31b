#include "gui/design/PanelStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Window tests need a real X server: they run on Qt's xcb platform when a display is reachable
// (scripts/headless starts Xvfb) and skip themselves on the offscreen platform otherwise.
int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "offscreen", 1);
    QApplication app(argc, argv);
    // The application's style, as the executable installs it.
    quillbrook::PanelStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
