#include "gui/design/PanelStyle.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// View tests run with a QApplication on Qt's offscreen platform unless a platform is chosen
// explicitly, so they never depend on an X server being reachable.
int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // The application's style, as the executable installs it.
    quillbrook::PanelStyle::install();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
