#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Application tests run with a QApplication; without a display they use Qt's offscreen platform.
int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr && std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
