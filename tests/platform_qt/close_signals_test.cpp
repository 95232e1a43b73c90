// Signals that end the session arrive as one close request on the event
// loop; a second one while closing ends the process at once. The night
// cross cursor is red with its hot spot in the middle.
#include "platform/qt/close_signals.h"
#include "platform/qt/night_cursor.h"

#include <QCoreApplication>
#include <QPixmap>
#include <gtest/gtest.h>

#include <csignal>

namespace {

struct CloseSignalsTest : ::testing::Test {
    void TearDown() override { plat::RemoveCloseSignals(); }
};

TEST_F(CloseSignalsTest, EachSessionSignalBecomesACloseRequestOnTheEventLoop)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        int calls = 0;
        ASSERT_TRUE(plat::InstallCloseSignals([&] { ++calls; }));
        std::raise(sig);
        EXPECT_EQ(calls, 0) << "not from inside the signal handler";
        for (int i = 0; i < 20 && calls == 0; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(calls, 1) << sig;
        plat::RemoveCloseSignals();
    }
}

TEST_F(CloseSignalsTest, ASecondSignalWhileClosingEndsAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            plat::InstallCloseSignals([] {});
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0); // not reached
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

TEST(NightCursor, RedCrossWithTheHotSpotInTheMiddle)
{
    const QCursor c = plat::NightCrossCursor();
    const QImage img = c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(img.size(), QSize(17, 17));
    EXPECT_EQ(c.hotSpot(), QPoint(8, 8));
    EXPECT_EQ(img.pixel(0, 8), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(8, 16), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(img.pixel(2, 7), qRgb(0, 0, 0)); // the rim beside the bar
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 17; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            EXPECT_EQ(qGreen(p), 0);
            EXPECT_EQ(qBlue(p), 0); // nothing white or grey
        }
}

} // namespace
