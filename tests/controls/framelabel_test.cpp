// The frame label: mouse events and the locked state, glyph captions and
// their geometry, text alignment, AutoSize with margins, body styles.
#include "controls/framelabel.h"
#include "widget_probe.h"

#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace {

// Three distinct colour values, so each pixel CheckPicture reads can belong to exactly one of
// text, body or frame.
constexpr int kText = 0x0000FF;
constexpr int kBody = 0x000080;
constexpr int kFrame = 0xFFFFFF;

// Passes kText to SetFontColor, kBody to SetCB and kFrame to SetCF, the values the picture checks
// later expect for caption, body and border pixels.
void Colour(TFrameLabel& l)
{
    l.SetFontColor(kText);
    l.SetCB(kBody);
    l.SetCF(kFrame);
}

// ---- mouse --------------------------------------------------------------------

TEST(FrameLabelMouse, EventsUnlessLocked)
{
    // Runs the same event sequence twice, unlocked and then locked, each time with a fresh host,
    // label and set of counters.
    for (bool locked : {false, true}) {
        QWidget host;
        auto* l = new TFrameLabel(&host);
        // AutoSize is turned off so the 60 x 20 geometry survives SetCap; with AutoSize on, the
        // caption would set the width.
        l->SetAutoSize(false);
        l->setGeometry(10, 10, 60, 20);
        l->SetCap("OK");
        // The lock is set before the window is shown, so in the locked pass no event at all should
        // reach the handlers.
        l->SetLK(locked);
        // The mouse events below travel through the window system, so the host has to be shown and
        // active first.
        ASSERT_TRUE(probe::ShowActive(host));
        struct Seen {
            Qt::MouseButton button;
            int x, y;
        };
        std::vector<Seen> downs, ups;
        int moves = 0;
        // Besides recording the button and the label-local position, the down handler checks that
        // the sender is the label itself.
        l->OnMouseDown = [&](QWidget* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
            EXPECT_EQ(s, l);
            downs.push_back({b, x, y});
        };
        l->OnMouseUp = [&](QWidget*, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) {
            ups.push_back({b, x, y});
        };
        l->OnMouseMove = [&](QWidget*, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
            ++moves;
        };
        // mouseClick sends both a press and a release, so the unlocked pass expects two downs and
        // two ups: left at (5,4) with release at (6,7), then right at (30,10).
        QTest::mouseMove(l, QPoint(5, 4));
        QTest::mousePress(l, Qt::LeftButton, {}, QPoint(5, 4));
        QTest::mouseRelease(l, Qt::LeftButton, {}, QPoint(6, 7));
        QTest::mouseClick(l, Qt::RightButton, {}, QPoint(30, 10));
        // Locked: no handler may fire, and that includes mouse moves.
        if (locked) {
            EXPECT_TRUE(downs.empty());
            EXPECT_TRUE(ups.empty());
            EXPECT_EQ(moves, 0);
        } else {
            ASSERT_EQ(downs.size(), 2u);
            EXPECT_EQ(downs[0].button, Qt::LeftButton);
            EXPECT_EQ(downs[0].x, 5);
            EXPECT_EQ(downs[0].y, 4);
            EXPECT_EQ(downs[1].button, Qt::RightButton);
            ASSERT_EQ(ups.size(), 2u);
            EXPECT_EQ(ups[0].x, 6);
            EXPECT_EQ(ups[0].y, 7);
            // The explicit mouseMove guarantees one move event, so the move count is checked from
            // below only.
            EXPECT_GE(moves, 1);
        }
    }
}

// ---- glyphs -------------------------------------------------------------------

using Pixels = std::set<std::pair<int, int>>;

// The glyph's pixels relative to its origin, written out from the glyph
// drawings: a ten-pixel shaft and a two-step head.
Pixels Glyph(char kind, int x0, int y0)
{
    Pixels p;
    // add offsets each pixel by the origin, so the returned set is already in widget coordinates.
    auto add = [&](int dx, int dy) { p.insert({x0 + dx, y0 + dy}); };
    // The first switch draws the ten-pixel shaft: horizontal on row 5 for L and R, vertical on
    // column 5 for U and D. Any other letter, including the null after a lone "@", gives an empty
    // set.
    switch (kind) {
    case 'L':
    case 'R':
        for (int i = 0; i < 10; ++i)
            add(i, 5);
        break;
    case 'U':
    case 'D':
        for (int i = 0; i < 10; ++i)
            add(5, i);
        break;
    default:
        break;
    }
    // The second switch adds four head pixels near the pointing end. For example, 'L' at origin
    // (5,1) adds (6,5), (6,7), (7,4) and (7,8).
    switch (kind) {
    case 'L': add(1, 4), add(1, 6), add(2, 3), add(2, 7); break;
    case 'R': add(8, 4), add(8, 6), add(7, 3), add(7, 7); break;
    case 'U': add(4, 1), add(6, 1), add(3, 2), add(7, 2); break;
    case 'D': add(4, 8), add(6, 8), add(3, 7), add(7, 7); break;
    default: break;
    }
    return p;
}

// One glyph picture: the caption, the label size, horizontal and vertical alignment, the margins
// in SetML, SetMR, SetMT, SetMB order, and the origin handed to Glyph.
struct GlyphCase {
    const char* caption;
    int w, h;
    TFrameLabel::TAlignment align;
    int alignV;
    int ml, mr, mt, mb;
    int x0, y0; // expected origin
};

// Edge-aligned origins follow the text rules with a 10-pixel cell. Left x = ml + 1 (2 + 1 = 3);
// right x = w − 10 − mr − 1 (20 − 10 − 1 − 1 = 8); top y = mt + 1; bottom y = h − 10 − mb − 1 (18
// − 10 − 3 − 1 = 4).
const GlyphCase kGlyphs[] = {
    // Centred 21 x 13 without margins: origin (5, 1), shaft x 10, y 1..10.
    {"@U", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
    {"@D", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
    {"@L", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
    {"@R", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
    {"@L", 30, 16, TFrameLabel::taLeftJustify, -1, 2, 0, 1, 0, 3, 2},
    {"@R", 20, 15, TFrameLabel::taRightJustify, 1, 0, 1, 0, 0, 8, 4},
    {"@U", 24, 16, TFrameLabel::taCenter, 0, 2, 0, 0, 0, 9, 3},
    {"@D", 24, 18, TFrameLabel::taLeftJustify, 1, 0, 0, 0, 3, 1, 4},
    // Any other vertical alignment puts the glyph at the top edge.
    {"@D", 24, 16, TFrameLabel::taLeftJustify, 5, 0, 0, 0, 0, 1, 0},
    // A lone "@" or an unknown letter draws only the body.
    {"@", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
    {"@X", 21, 13, TFrameLabel::taCenter, 0, 0, 0, 0, 0, 5, 1},
};

class FrameLabelGlyph : public ::testing::TestWithParam<GlyphCase> {};

// Compares every pixel of the image. Border pixels must be the frame colour, pixels in `on` the
// text colour, and all others the body colour, so a single stray or missing pixel fails. ASSERT_EQ
// ends the scan at the first mismatch, so a broken picture reports one pixel.
void CheckPicture(const QImage& img, const Pixels& on, int text, int body, int frame,
                  const char* name)
{
    const int w = img.width(), h = img.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The border test comes first, so a glyph pixel lying on the edge is expected in the
            // frame colour.
            const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const int want = edge ? frame : on.count({x, y}) ? text : body;
            ASSERT_EQ(probe::At(img, x, y), want) << name << " at " << x << "," << y;
        }
    }
}

TEST_P(FrameLabelGlyph, DrawsExactlyTheGlyph)
{
    const GlyphCase& c = GetParam();
    TFrameLabel l;
    Colour(l);
    // AutoSize off keeps exactly the size the expected origin was worked out for.
    l.SetAutoSize(false);
    l.resize(c.w, c.h);
    l.SetAlignment(c.align);
    l.SetAV(c.alignV);
    l.SetML(c.ml);
    l.SetMR(c.mr);
    l.SetMT(c.mt);
    l.SetMB(c.mb);
    // The caption is set after every value the origin depends on.
    l.SetCap(c.caption);
    // For the lone "@" caption this reads the terminating null, which Glyph turns into no pixels,
    // so only frame and body are expected.
    const char kind = c.caption[1];
    CheckPicture(probe::Snap(l), Glyph(kind, c.x0, c.y0), kText, kBody, kFrame, c.caption);
}

// Each kGlyphs row becomes one test instance of the Table suite.
INSTANTIATE_TEST_SUITE_P(Table, FrameLabelGlyph, ::testing::ValuesIn(kGlyphs));

// The lock swaps all three colours. The same glyph is checked in the locked colours and then in
// the normal ones, so unlocking must restore them.
TEST(FrameLabelLock, PaintsWithTheLockedColours)
{
    TFrameLabel l;
    Colour(l);
    // These three values reappear below as the frame, body and text colours of the locked picture.
    l.SetCFLk(0x808080);
    l.SetCBLk(0x303030);
    l.SetCTLk(0x00FF00);
    l.SetAutoSize(false);
    l.resize(21, 13);
    l.SetAlignment(TFrameLabel::taCenter);
    l.SetCap("@U");
    l.SetLK(true);
    CheckPicture(probe::Snap(l), Glyph('U', 5, 1), 0x00FF00, 0x303030, 0x808080, "locked");
    l.SetLK(false);
    CheckPicture(probe::Snap(l), Glyph('U', 5, 1), kText, kBody, kFrame, "unlocked");
}

TEST(FrameLabelLock, StartsUnlockedAndSizedToItsCaption)
{
    // A new label is not locked and follows its caption's size.
    TFrameLabel l;
    EXPECT_FALSE(l.GetLK());
    l.SetCap("Caption");
    // With AutoSize left at its default, the width is the caption's advance plus both default
    // margins, whatever those margins are.
    EXPECT_EQ(l.width(), QFontMetrics(l.font()).horizontalAdvance("Caption") + l.GetML() + l.GetMR());
}

// ---- text ---------------------------------------------------------------------

// Columns and rows of the body that hold caption pixels.
QRect InkBox(const QImage& img, int body)
{
    // Scans inside the one-pixel border and unions a 1 x 1 rectangle for each non-body pixel. The
    // result is the caption's ink box, or an empty rectangle when nothing was drawn.
    QRect box;
    for (int y = 1; y < img.height() - 1; ++y)
        for (int x = 1; x < img.width() - 1; ++x)
            if (probe::At(img, x, y) != body)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(FrameLabelText, AlignmentPlacesTheCaption)
{
    struct Case {
        const char* name;
        TFrameLabel::TAlignment align;
        int alignV;
    };
    const Case cases[] = {
        {"left top", TFrameLabel::taLeftJustify, -1},
        {"right bottom", TFrameLabel::taRightJustify, 1},
        {"centre middle", TFrameLabel::taCenter, 0},
    };
    // Every margin differs from the others, so a rule that swaps or drops one of them moves the
    // expected cell.
    const int w = 80, h = 40, ml = 3, mr = 4, mt = 2, mb = 5;
    for (const Case& c : cases) {
        TFrameLabel l;
        Colour(l);
        l.SetAutoSize(false);
        l.resize(w, h);
        l.SetML(ml);
        l.SetMR(mr);
        l.SetMT(mt);
        l.SetMB(mb);
        l.SetAlignment(c.align);
        l.SetAV(c.alignV);
        l.SetCap("OK");
        // The cell is built from the extent the label itself measures, not from separate font
        // metrics.
        const QSize t = l.TextExtent();
        const QRect ink = InkBox(probe::Snap(l), kBody);
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        // The text cell, from the alignment rules; the glyphs' ink lies
        // inside it.
        int x = 0, y = 0;
        // Horizontal rule: left starts one pixel past the margin (3 + 1 = 4), right ends one pixel
        // before it, and centre takes the middle of the inner width, (80 − 3 − 4) / 2 + 3 = 39,
        // minus half the text width.
        if (c.align == TFrameLabel::taLeftJustify)
            x = ml + 1;
        else if (c.align == TFrameLabel::taRightJustify)
            x = w - t.width() - mr - 1;
        else
            x = (w - ml - mr) / 2 + ml - t.width() / 2;
        // Vertical rule: top y = 2 + 1 = 3, bottom y = 40 − height − 5 − 1, and middle is (40 − 2
        // − 5) / 2 + 2 = 18 minus half the text height.
        if (c.alignV == -1)
            y = mt + 1;
        else if (c.alignV == 1)
            y = h - t.height() - mb - 1;
        else
            y = (h - mt - mb) / 2 + mt - t.height() / 2;
        const QRect cell(x, y, t.width(), t.height());
        // The cell is widened by one pixel on each side, so ink just outside the advance still
        // passes.
        EXPECT_TRUE(cell.adjusted(-1, 0, 1, 0).contains(ink)) << c.name;
        // Ink starts near the cell's left edge and near its top half.
        EXPECT_LE(ink.left() - cell.left(), 3) << c.name;
        EXPECT_LE(cell.right() - ink.right(), 4) << c.name;
        // The first ink row must lie in the upper half of the cell, which rules out a caption
        // drawn one full line low.
        EXPECT_LT(ink.top() - cell.top(), t.height() / 2) << c.name;
    }
}

TEST(FrameLabelText, AutoSizeAddsTheMargins)
{
    // A fixed pixel size, so the expected sizes come from the same QFontMetrics the label can use.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    for (const char* cap : {"Cancel", "ZOOM IN", "OK"}) {
        TFrameLabel l;
        l.setFont(f);
        l.SetML(5);
        l.SetMR(5);
        l.SetMT(1);
        l.SetMB(1);
        l.SetCap(cap);
        const QFontMetrics fm(f);
        // Width is the advance plus ML and MR (5 + 5); height is the font height plus MT and MB (1
        // + 1).
        EXPECT_EQ(l.width(), fm.horizontalAdvance(QString::fromLatin1(cap)) + 10) << cap;
        EXPECT_EQ(l.height(), fm.height() + 2) << cap;
        // A bigger font makes a bigger label.
        QFont big = f;
        big.setPixelSize(24);
        // Only the font changes here, with no new caption, and the label must still resize to the
        // new metrics.
        l.setFont(big);
        const QFontMetrics fb(big);
        EXPECT_EQ(l.width(), fb.horizontalAdvance(QString::fromLatin1(cap)) + 10) << cap;
        EXPECT_EQ(l.height(), fb.height() + 2) << cap;
    }
}

TEST(FrameLabelText, WithoutAutoSizeTheSizeStays)
{
    TFrameLabel l;
    l.SetAutoSize(false);
    l.resize(50, 20);
    l.SetML(5);
    // A caption far wider than 50 pixels, added after a margin change, must leave the set size
    // untouched.
    l.SetCap("A much longer caption than fits");
    EXPECT_EQ(l.size(), QSize(50, 20));
}

TEST(FrameLabelText, CaptionBytesAreWestern)
{
    TFrameLabel l;
    l.SetCap("12\xB0"); // degree sign in code page 1252
    const QFontMetrics fm(l.font());
    // The byte caption must measure exactly like the Unicode string, which shows the label
    // converts the byte to that character before measuring.
    EXPECT_EQ(l.TextExtent().width(), fm.horizontalAdvance(QString::fromUtf8("12\u00B0")));
}

// ---- stored values out of any sensible range ------------------------------------

TEST(FrameLabelExtremes, HugeMarginsNeverBreakTheLabel)
{
    // Twelve combinations: AutoSize on and off, a text caption and a glyph caption, and margins at
    // both int extremes and a small negative value.
    for (bool autoSize : {true, false}) {
        for (const char* cap : {"OK", "@U"}) {
            for (int m : {INT_MAX, INT_MIN, -30}) {
                TFrameLabel l;
                l.SetAutoSize(autoSize);
                l.resize(40, 20);
                l.SetML(m);
                l.SetMR(m);
                l.SetMT(m);
                l.SetMB(m);
                // Bottom or top alignment, so the vertical margins also take part in the position
                // arithmetic.
                l.SetAV(autoSize ? 1 : -1);
                l.SetAlignment(TFrameLabel::taCenter);
                l.SetCap(cap);
                // AutoSize asks for the caption plus both margins, which the
                // widget holds within 0..QWIDGETSIZE_MAX; otherwise the
                // width stays as set.
                const long long text = QFontMetrics(l.font()).horizontalAdvance(cap);
                // Computed in long long, so 2 × INT_MAX cannot overflow in the check itself. For
                // example, m = −30 with a 20-pixel caption gives −40, which clamps to width 0.
                const long long want = std::clamp<long long>(text + 2LL * m, 0, QWIDGETSIZE_MAX);
                EXPECT_EQ(l.width(), autoSize ? want : 40) << m << " " << cap;
                // Painting uses the margins too; a label made giant by
                // AutoSize is not worth a picture.
                if (!autoSize || m == -30)
                    (void)probe::Snap(l);
            }
        }
    }
}

// ---- body style ---------------------------------------------------------------

TEST(FrameLabelBody, ClearBodyShowsWhatIsBehind)
{
    // The host paints solid green, so a see-through body shows up as 0x00FF00.
    QWidget host;
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0, 255, 0));
    host.setPalette(pal);
    host.resize(60, 40);
    auto* l = new TFrameLabel(&host);
    Colour(*l);
    l->SetAutoSize(false);
    // The label sits at (10,10) with size 21 x 13, so host pixel (15,15) is inside its body and
    // (10,10) is its top-left frame pixel.
    l->setGeometry(10, 10, 21, 13);
    l->SetCap("@");
    // With NoBrush the frame still paints but the body leaves the host's colour showing.
    l->SetSYLB(Qt::NoBrush);
    QImage img = probe::Snap(host);
    EXPECT_EQ(probe::At(img, 15, 15), 0x00FF00);
    EXPECT_EQ(probe::At(img, 10, 10), kFrame);
    // Back to a solid brush, the same pixel shows the body colour again.
    l->SetSYLB(Qt::SolidPattern);
    img = probe::Snap(host);
    EXPECT_EQ(probe::At(img, 15, 15), kBody);
}

} // namespace
