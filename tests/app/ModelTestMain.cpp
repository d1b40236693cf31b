#include <QCoreApplication>
#include <gtest/gtest.h>

// Model tests run on a QCoreApplication: the model library links no widgets and needs no display.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
