/*
 * Tests the message box dialog by opening it with `Show` and running `drive::Script` steps inside
 * its modal showing: each step reads captions, sizes, text or a screenshot and then presses a
 * button to end it. `Show` returns only once the box has closed, so the values gathered by a step
 * are checked after it returns. `script.leftOpen` being 0 shows that the pressed button closed the
 * box, not the script's cleanup after the last step. The checks cover button sets and result
 * codes, width and height rules, refusal of Escape and `close()`, multi-line text, and colours.
 */
#include "dialogs/message_box.h"

#include "controls/framelabel.h"
#include "modal_driver.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One type passed to `Show`, the caption of the button to press, the expected result code, and the
// captions expected to be visible in the order Yes, No, OK, Cancel.
struct BoxCase {
    int type;
    const char* press; // caption of the button to press
    int result;
    std::vector<const char*> shown;
};

class MessageBoxButtons : public ::testing::TestWithParam<BoxCase> {};

// Returns the first of the four buttons whose caption matches, or null when none does.
TFrameLabel* ButtonNamed(TfrmVmMes& box, const std::string& caption)
{
    for (TFrameLabel* b : {box.flbYes, box.flbNo, box.flbOk, box.flbCancel})
        if (b->GetCap() == caption)
            return b;
    return nullptr;
}

TEST_P(MessageBoxButtons, ShowsTheTypesButtonsAndReportsThePressedOne)
{
    const BoxCase& c = GetParam();
    TfrmVmMes box;
    std::vector<std::string> visible;
    // Visibility is recorded before the click because the click ends the modal showing.
    drive::Script script({[&] {
        for (TFrameLabel* b : {box.flbYes, box.flbNo, box.flbOk, box.flbCancel})
            if (b->isVisible())
                visible.push_back(b->GetCap());
        drive::Click(ButtonNamed(box, c.press));
    }});
    script.Start();
    EXPECT_EQ(box.Show(QStringLiteral("Delete Ok?"), c.type), c.result);
    EXPECT_EQ(script.leftOpen, 0);
    EXPECT_EQ(box.GetResult(), c.result);
    std::vector<std::string> want(c.shown.begin(), c.shown.end());
    EXPECT_EQ(visible, want);
}

// The codes run Yes 10001, No 10002, OK 10003, Cancel 10004; types 0 and 7 fall back to a lone OK.
INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxButtons,
    ::testing::Values(BoxCase{1, "Yes", 10001, {"Yes", "No"}}, BoxCase{1, "No", 10002, {"Yes", "No"}},
                      BoxCase{2, "OK", 10003, {"OK"}}, BoxCase{3, "OK", 10003, {"OK", "Cancel"}},
                      BoxCase{3, "Cancel", 10004, {"OK", "Cancel"}},
                      // a box without buttons could never close: it shows OK
                      BoxCase{0, "OK", 10003, {"OK"}}, BoxCase{7, "OK", 10003, {"OK"}}));

struct WidthCase {
    int type;
    const char* text;
    int minWidth; // 0: the width follows the text
};

class MessageBoxWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(MessageBoxWidth, KeepsTheButtonsMinimumOrWidensToTheText)
{
    const WidthCase& c = GetParam();
    TfrmVmMes box;
    int width = 0, labelWidth = 0, height = 0, labelHeight = 0;
    std::vector<QRect> buttons;
    // Sizes are taken while the box is shown; the step presses OK where it is visible, otherwise
    // No, since type 1 has no OK.
    drive::Script script({[&] {
        width = box.width();
        height = box.height();
        labelWidth = box.labMes->width();
        labelHeight = box.labMes->height();
        for (TFrameLabel* b : {box.flbYes, box.flbNo, box.flbOk, box.flbCancel})
            if (b->isVisible())
                buttons.push_back(b->geometry());
        drive::Click(box.flbOk->isVisible() ? box.flbOk : box.flbNo);
    }});
    script.Start();
    box.Show(QString::fromUtf8(c.text), c.type);
    // The one-character texts keep the label plus 20 below the minimum: for type 1 the box stays
    // 124 wide.
    if (c.minWidth > 0) {
        EXPECT_LT(labelWidth + 20, c.minWidth);
        EXPECT_EQ(width, c.minWidth);
    } else {
        EXPECT_EQ(width, labelWidth + 20);
    }
    // The height is always the label's plus 40, and every button is 17 high and ends 6 pixels
    // above the bottom.
    EXPECT_EQ(height, labelHeight + 40);
    for (const QRect& r : buttons) {
        EXPECT_EQ(r.bottom() + 1, height - 6) << "anchored 6 pixels above the bottom edge";
        EXPECT_EQ(r.height(), 17);
    }
    // the buttons stand 10 pixels either side of the middle, a lone OK centred
    std::vector<int> lefts;
    for (const QRect& r : buttons)
        lefts.push_back(r.left());
    // For a width of 124, m is 62 and two 37-wide buttons start at 15 and 72; for a lone OK in 67,
    // m is 33 and 37 / 2 is 18, giving 15.
    const int m = width / 2;
    const std::vector<int> want = c.type == 2 ? std::vector<int>{m - 37 / 2}
                                              : std::vector<int>{m - 37 - 10, m + 10};
    EXPECT_EQ(lefts, want);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MessageBoxWidth,
    ::testing::Values(WidthCase{1, "?", 124}, WidthCase{2, "!", 67}, WidthCase{3, "?", 136},
                      WidthCase{1, "Delete this place and every value it holds?", 0},
                      WidthCase{2, "Star.dat is missing or empty, the chart shows no stars.", 0}));

TEST(MessageBox, ClosesOnlyByItsButtons)
{
    TfrmVmMes box;
    bool stillOpenAfterEscape = false, stillOpenAfterClose = false;
    // Escape and `close()` must both leave the box visible; only the third step's Yes ends it,
    // with 10001.
    drive::Script script({[&] {
                              QTest::keyClick(&box, Qt::Key_Escape);
                              stillOpenAfterEscape = box.isVisible();
                          },
                          [&] {
                              box.close();
                              stillOpenAfterClose = box.isVisible();
                          },
                          [&] { drive::Click(box.flbYes); }});
    script.Start();
    EXPECT_EQ(box.Show(QStringLiteral("Cancel ?"), 1), 10001);
    EXPECT_TRUE(stillOpenAfterEscape);
    EXPECT_TRUE(stillOpenAfterClose);
    EXPECT_EQ(script.leftOpen, 0);
}

TEST(MessageBox, ShowsEachLineOfAMultiLineText)
{
    TfrmVmMes box;
    QString shown;
    int lineHeight = 0, labelHeight = 0;
    drive::Script script({[&] {
        shown = box.labMes->text();
        lineHeight = QFontMetrics(box.labMes->font()).height();
        labelHeight = box.labMes->height();
        drive::Click(box.flbOk);
    }});
    script.Start();
    // CR LF pairs come out as single newlines, and the label must be at least four lines high, the
    // empty line included.
    box.Show(QStringLiteral("Error\r\n\r\nErrorNo.0\r\nCannot write file"), 2);
    EXPECT_EQ(shown, QStringLiteral("Error\n\nErrorNo.0\nCannot write file"));
    EXPECT_GE(labelHeight, 4 * lineHeight);
}

TEST(MessageBox, IsRedOnBlackWithADoubleFrame)
{
    TfrmVmMes box;
    QImage shot;
    drive::Script script({[&] {
        shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
        shot.save(QStringLiteral(ORV_TEST_OUT "/message_box.png"));
        drive::Click(box.flbNo);
    }});
    script.Start();
    box.Show(QStringLiteral("Delete Ok?"), 1);
    ASSERT_FALSE(shot.isNull());
    // Outermost pixels are red, one pixel in is black, and two in is dark red, on both the
    // top-left and bottom-right sides.
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(shot.width() - 1, shot.height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(2, 2), qRgb(128, 0, 0));
    EXPECT_EQ(shot.pixel(shot.width() - 3, shot.height() - 3), qRgb(128, 0, 0));
    bool redText = false;
    // The text area starts 4 pixels in; any pixel with red above 128 there counts as red text.
    for (int y = 4; y < 4 + box.labMes->height(); ++y)
        for (int x = 4; x < 4 + box.labMes->width(); ++x)
            redText = redText || qRed(shot.pixel(x, y)) > 128;
    EXPECT_TRUE(redText);
}

} // namespace
