// Test entry for programs that need a QApplication (widgets, fonts, images).
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/qt/qtenv.h"

int main(int argc, char** argv)
{
    plat::PrepareQtEnvironment(false);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
