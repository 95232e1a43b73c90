// Test entry of the setup tool's tests: a QApplication on Qt's offscreen
// platform, named as the tool names itself. This program links only the
// setup tool and the platform helpers; its own main takes the place of the
// one from gtest_main.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName("linkmaker");
    QApplication::setApplicationDisplayName("SET UP");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
