// Numeric entry field: typing, committing, cancelling and painting, driven
// by real key and focus events. The owner's key handler commits on Enter and
// cancels on Escape, as the dialogs do.
#include "controls/keyinp.h"
#include "platform/textparts.h"
#include "platform/qt/vkeys.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Field settings in the order Form applies them: digit count to SetKeta, decimals to SetSho, the
// two limits, then the flags for SetZ, SetTZ, SetAS, SetMn and SetPs.
struct Cfg {
    int length, decimal;
    double min, max;
    bool zero, topZero, autoSelect, minus, plus;
};

// Hours 0..23 shown with two digits.
constexpr Cfg kHour{2, 0, 0, 23, true, true, true, false, false};
// Latitude-like field -90..+90 with one decimal and a sign position.
constexpr Cfg kLat{5, 1, -90, 90, true, true, true, true, true};
// Five places, two decimals, 0 to 99.99. This leaves room for two integer digits, as the "integer
// capacity" case shows when 123 is typed and only 12 is kept.
constexpr Cfg kDec2{5, 2, 0, 99.99, true, true, true, false, false};
// Three digits, no decimals and topZero off, so a committed 7 stays "7" with no leading zeros.
constexpr Cfg kPlain3{3, 0, 0, 999, true, false, true, false, false};
// Same as kPlain3 with zero off, so a committed zero shows as empty text.
constexpr Cfg kNoZero{3, 0, 0, 999, false, false, true, false, false};
// autoSelect off: the edit continues the preset text instead of replacing it, so Backspace drops
// one digit.
constexpr Cfg kNoAuto{3, 0, 0, 999, true, false, false, false, false};
// Lower limit 10: a committed 5 is raised to 10.
constexpr Cfg kMin10{3, 0, 10, 50, true, false, true, false, false};
// Range −5 to 0 with the sign allowed; per its case, a typed 7 commits to empty text.
constexpr Cfg kMaxZero{3, 0, -5, 0, true, false, true, true, false};
// Lower limit 0.5 with one decimal; committing 0 gives ".5".
constexpr Cfg kHalf{4, 1, 0.5, 9, true, false, true, false, false};

// A form with the field and a second control to move the focus to.
struct Form {
    QWidget form;
    TKeyInp* k;
    TKeyInp* other;
    // Handler call counts. enters and exits are reset once the start-up focus has settled, so each
    // test counts only its own events.
    int keys = 0, enters = 0, exits = 0;

    Form(const Cfg& c, const char* preset)
    {
        form.resize(200, 80);
        // The other control comes first in the focus chain, so activating
        // the form does not start (and later commit) an edit of the field.
        other = new TKeyInp(&form);
        k = new TKeyInp(&form);
        k->setGeometry(10, 10, 60, 20);
        other->setGeometry(10, 40, 60, 20);
        // Cfg is applied field by field, and the preset text follows once the limits and layout
        // are in place.
        k->SetKeta(c.length);
        k->SetSho(c.decimal);
        k->SetMin(c.min);
        k->SetMax(c.max);
        k->SetZ(c.zero);
        k->SetTZ(c.topZero);
        k->SetAS(c.autoSelect);
        k->SetMn(c.minus);
        k->SetPs(c.plus);
        k->SetTx(preset);
        // OnKeyDown receives the key by reference before the field acts on it. In these tests this
        // handler is what turns Enter into Finish and Escape into Cancel.
        k->OnKeyDown = [this](QWidget*, int& key, Qt::KeyboardModifiers) {
            ++keys;
            if (key == vk::Return)
                k->Finish();
            else if (key == vk::Escape)
                k->Cancel();
        };
        k->OnEnter = [this](QWidget*) { ++enters; };
        k->OnExit = [this](QWidget*) { ++exits; };
        form.show();
        QApplication::setActiveWindow(&form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        // Focusing the field starts the edit, which the check below confirms.
        k->setFocus();
        EXPECT_TRUE(k->hasFocus());
        EXPECT_TRUE(k->Editing());
        // Discards any enter or exit raised while the window became active and took focus.
        enters = exits = 0;
    }

    // '0'-'9' digits, '-' sign, '.' point, 'b' Backspace, 'E' Enter,
    // 'X' Escape, 'T' Tab (leaves the field), ' ' a key the field ignores.
    void Type(const std::string& keys, bool pad = false)
    {
        for (char ch : keys) {
            int code = 0;
            // The pad flag chooses keypad or top-row codes for digits, minus and point, so both
            // key sets go through the same cases.
            if (ch >= '0' && ch <= '9')
                code = (pad ? vk::Numpad0 : vk::Key0) + (ch - '0');
            else if (ch == '-')
                code = pad ? vk::Subtract : vk::OemMinus;
            else if (ch == '.')
                code = pad ? vk::Decimal : vk::OemPeriod;
            else if (ch == 'b')
                code = vk::Back;
            else if (ch == 'E')
                code = vk::Return;
            else if (ch == 'X')
                code = vk::Escape;
            else if (ch == 'T')
                code = vk::Tab;
            else
                code = vk::KeyA;
            // Virtual codes become a Qt key plus modifiers and go to whichever widget has focus,
            // so after a Tab the remaining keys reach the other control.
            const auto s = plat::QtKeyFromVirtual(code);
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : k;
            QTest::keyClick(target, s.key, s.mods);
        }
    }
};

// One typing scenario: the buffer is checked after `keys` and the committed text after `last`.
struct EntryCase {
    const char* what;
    Cfg cfg;
    const char* preset;
    const char* keys; // typed before the final key
    const char* raw;  // the editing buffer then
    char last;        // 'E' Finish, 'X' Cancel, 'T' leave the field
    const char* text; // the committed text
    // Use keypad codes for digits, minus and point.
    bool pad = false;
};

// Names each parameterised case by its description in test output.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.what; }

class KeyInpEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(KeyInpEntry, TypeAndCommit)
{
    const EntryCase& c = GetParam();
    Form f(c.cfg, c.preset);
    f.Type(c.keys, c.pad);
    EXPECT_EQ(f.k->GetTx(), c.raw) << c.what;
    // The final key is typed with the same pad setting as the rest.
    f.Type(std::string(1, c.last), c.pad);
    EXPECT_EQ(f.k->GetTx(), c.text) << c.what;
    // Enter and Escape keep the edit going; leaving the field ends it.
    EXPECT_EQ(f.k->Editing(), c.last != 'T') << c.what;
}

// kHour holds two digits in 0 to 23 with leading zeros. "7" commits as "07", "30" is clamped to
// "23", a third digit is dropped, and the first Backspace clears the whole preset.
INSTANTIATE_TEST_SUITE_P(
    Hours, KeyInpEntry,
    ::testing::Values(EntryCase{"7 then Enter", kHour, "12", "7", "7", 'E', "07"},
                      EntryCase{"30 is held at 23", kHour, "12", "30", "30", 'E', "23"},
                      EntryCase{"third digit ignored", kHour, "12", "305", "30", 'E', "23"},
                      EntryCase{"first Backspace clears", kHour, "12", "b", "", 'E', "00"},
                      EntryCase{"Backspace then digit", kHour, "12", "b4", "4", 'E', "04"},
                      EntryCase{"ignored key changes nothing", kHour, "12", " ", "12", 'E', "12"},
                      EntryCase{"leaving the field commits", kHour, "12", "9", "9", 'T', "09"}));

// In kLat the raw buffer keeps a space where no sign was typed (" 12.5"). Commit writes "+" or
// "−", pads the integer part to two digits and adds the decimal, so "−5" becomes "−05.0" and "99"
// is held at "+90.0".
INSTANTIATE_TEST_SUITE_P(
    Signed, KeyInpEntry,
    ::testing::Values(EntryCase{"12.5", kLat, "+00.0", "12.5", " 12.5", 'E', "+12.5"},
                      EntryCase{"12.5 on the pad", kLat, "+00.0", "12.5", " 12.5", 'E', "+12.5", true},
                      EntryCase{"minus 5 padded behind the sign", kLat, "+00.0", "-5", "-5", 'E', "-05.0"},
                      EntryCase{"minus 5 on the pad", kLat, "+00.0", "-5", "-5", 'E', "-05.0", true},
                      EntryCase{"99 held at 90", kLat, "+00.0", "99", " 99", 'E', "+90.0"},
                      EntryCase{"-95 held at -90", kLat, "+00.0", "-95", "-95", 'E', "-90.0"},
                      EntryCase{"sign alone", kLat, "+00.0", "-", "-", 'E', "-00.0"},
                      EntryCase{"sign after a digit ignored", kLat, "+00.0", "5-", " 5", 'E', "+05.0"},
                      EntryCase{"second point ignored", kLat, "+00.0", "1.2.3", " 1.2", 'E', "+01.2"},
                      EntryCase{"point first", kLat, "+00.0", ".5", " 0.5", 'E', "+00.5"},
                      EntryCase{"sign then point", kLat, "+00.0", "-.5", "-0.5", 'E', "-00.5"},
                      EntryCase{"zero after the sign is replaced", kLat, "+00.0", "-07", "-7", 'E', "-07.0"},
                      EntryCase{"minus zero", kLat, "+00.0", "-0", "-0", 'E', "-00.0"},
                      EntryCase{"erase back to nothing", kLat, "+00.0", "-5bb7", " 7", 'E', "+07.0"},
                      EntryCase{"erasing the point", kLat, "+00.0", "12.b5", " 12", 'E', "+12.0"},
                      EntryCase{"zero keeps the sign position", kLat, "+00.0", "0", " 0", 'E', "+00.0"}));

// Decimals beyond the two allowed are dropped, so 53.567 keeps 53.56; a lone point commits as all
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Decimals, KeyInpEntry,
    ::testing::Values(EntryCase{"53", kDec2, "00.00", "53", "53", 'E', "53.00"},
                      EntryCase{"53.5", kDec2, "00.00", "53.5", "53.5", 'E', "53.50"},
                      EntryCase{"third decimal ignored", kDec2, "00.00", "53.567", "53.56", 'E', "53.56"},
                      EntryCase{"integer capacity", kDec2, "00.00", "123", "12", 'E', "12.00"},
                      EntryCase{"point alone", kDec2, "00.00", ".", "0.", 'E', "00.00"},
                      EntryCase{"limit below with the # pattern", kHalf, "", "0", "0", 'E', ".5"},
                      EntryCase{"within the limits", kHalf, "", "2.25", "2.2", 'E', "2.2"}));

// Without the Minus flag a typed sign is ignored, and without decimals so is a point, so "12.3"
// types "123".
INSTANTIATE_TEST_SUITE_P(
    Plain, KeyInpEntry,
    ::testing::Values(EntryCase{"leading zeros replaced", kPlain3, "5", "007", "7", 'E', "7"},
                      EntryCase{"sign without Minus ignored", kPlain3, "5", "-7", "7", 'E', "7"},
                      EntryCase{"point without decimals ignored", kPlain3, "5", "12.3", "123", 'E', "123"},
                      EntryCase{"capacity", kPlain3, "5", "1234", "123", 'E', "123"},
                      EntryCase{"zero shown", kPlain3, "5", "0", "0", 'E', "0"},
                      EntryCase{"zero hidden", kNoZero, "5", "0", "0", 'E', ""},
                      EntryCase{"unchanged zero hidden", kNoZero, "0", "", "0", 'E', ""},
                      EntryCase{"non-zero shown", kNoZero, "", "5", "5", 'E', "5"},
                      EntryCase{"below the minimum", kMin10, "20", "5", "5", 'E', "10"},
                      EntryCase{"# shows no digit for zero", kMaxZero, "", "7", " 7", 'E', ""},
                      EntryCase{"no AutoSelect: Backspace drops one", kNoAuto, "123", "b", "12", 'E', "12"},
                      EntryCase{"no AutoSelect: full field", kNoAuto, "123", "4", "123", 'E', "123"},
                      EntryCase{"no AutoSelect: edit the end", kNoAuto, "123", "bb5", "15", 'E', "15"},
                      EntryCase{"no AutoSelect: erase all", kNoAuto, "123", "bbbb", "", 'E', "0"}));

// Escape restores the text the current edit began with. After an Enter, that text is the committed
// "07", not the preset.
INSTANTIATE_TEST_SUITE_P(
    Cancel, KeyInpEntry,
    ::testing::Values(EntryCase{"restores the start text", kHour, "12", "7", "7", 'X', "12"},
                      EntryCase{"restores a signed text", kLat, "+12.5", "-3", "-3", 'X', "+12.5"},
                      EntryCase{"normalises the start text", kLat, "5", "3", " 3", 'X', "+05.0"},
                      EntryCase{"after Finish restores the committed text", kHour, "12", "7E3", "3", 'X', "07"}));

TEST(KeyInp, FinishStartsAFreshEdit)
{
    Form f(kHour, "12");
    // The first Enter commits "07"; the next digit starts a fresh buffer instead of appending, so
    // 5 and Enter give "05". All four keys reach the handler.
    f.Type("7E5E");
    EXPECT_EQ(f.k->GetTx(), "05");
    EXPECT_TRUE(f.k->Editing());
    EXPECT_EQ(f.keys, 4);
}

TEST(KeyInp, FocusEntersAndExits)
{
    Form f(kLat, "+00.0");
    // Tab moves focus to the other control and commits "3" as "+03.0", raising OnExit once.
    f.Type("3T");
    EXPECT_EQ(f.exits, 1);
    EXPECT_FALSE(f.k->Editing());
    EXPECT_TRUE(f.other->hasFocus());
    EXPECT_EQ(f.k->GetTx(), "+03.0");
    // Outside an edit nothing commits.
    EXPECT_FALSE(f.k->fin());
    EXPECT_FALSE(f.k->Finish());
    f.k->SetTx("abc");
    EXPECT_EQ(f.k->GetTx(), "abc"); // taken as given
    // Clicking the field starts a new edit.
    int downs = 0;
    f.k->OnMouseDown = [&](QWidget*) { ++downs; };
    // A click raises OnMouseDown and takes the focus back, which starts a new edit and raises
    // OnEnter.
    QTest::mouseClick(f.k, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(f.k->hasFocus());
    EXPECT_TRUE(f.k->Editing());
    EXPECT_EQ(f.enters, 1);
}

TEST(KeyInp, HandlerSeesAndMayChangeTheKey)
{
    Form f(kPlain3, "");
    // The handler rewrites the letter A, sent for spaces, into digit 4, so two spaces and "2" type
    // "442".
    f.k->OnKeyDown = [](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == vk::KeyA)
            key = vk::Key0 + 4;
    };
    f.Type("  2");
    EXPECT_EQ(f.k->GetTx(), "442");
}

TEST(KeyInp, ArrowKeysReachTheOwnerAndTabMovesOn)
{
    Form f(kHour, "12");
    std::vector<int> seen;
    f.k->OnKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) { seen.push_back(key); };
    // Arrows are sent as Qt keys. The field hands them to OnKeyDown as virtual codes, neither
    // typing them nor losing focus.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(f.k, key);
    EXPECT_TRUE(f.k->hasFocus());
    EXPECT_EQ(f.k->GetTx(), "12"); // not typing keys
    // Tab still moves the focus on.
    QTest::keyClick(f.k, Qt::Key_Tab);
    EXPECT_TRUE(f.other->hasFocus());
    EXPECT_EQ(seen, (std::vector<int>{vk::Left, vk::Right, vk::Up, vk::Down}));
}

// IntCount counts a sign with the integer digits, and DecCount counts the point with the decimals.
// "+00.0" gives 3 and 2, "12.5" gives 2 and 2, and a lone "0" gives 0 and 0.
TEST(KeyInp, InitCounts)
{
    struct {
        const char* text;
        int ints, decs;
        const char* trimmed;
    } cases[] = {{"", 0, 0, ""},          {"0", 0, 0, "0"},        {"12", 2, 0, "12"},
                 {" 12.5 ", 2, 2, "12.5"}, {"+00.0", 3, 2, "+00.0"}, {"-5", 2, 0, "-5"}};
    for (const auto& c : cases) {
        TKeyInp k;
        k.SetKeta(5);
        k.SetSho(1);
        k.SetTx(c.text);
        k.init();
        EXPECT_EQ(k.GetTx(), c.trimmed) << c.text;
        EXPECT_EQ(k.IntCount(), c.ints) << c.text;
        EXPECT_EQ(k.DecCount(), c.decs) << c.text;
    }
}

TEST(KeyInp, TextHelpers)
{
    EXPECT_EQ(TKeyInp::Right("12345", 2), plat::RightPart("12345", 2)); // the shared helper
    EXPECT_EQ(TKeyInp::String(3, "0"), "000");
    EXPECT_EQ(TKeyInp::String(0, "0"), "");
    // LTrim strips leading spaces only and keeps the trailing one.
    EXPECT_EQ(TKeyInp::LTrim("  +1 "), "+1 ");
}

// A length of a billion digits is requested, yet the committed text is 64 characters and ends in
// the typed 5.
TEST(KeyInp, OversizedLayoutIsHeldToTheFieldWidth)
{
    Cfg big{1000000000, 0, 0, 1e9, true, true, true, false, false};
    Form f(big, "1");
    f.Type("5E");
    EXPECT_EQ(f.k->GetTx().size(), 64u);
    EXPECT_EQ(f.k->GetTx().back(), '5');
}

// Unpacks the low byte as red, the next as green and the third as blue, so 0x000080 becomes (128,
// 0, 0).
QColor Rgb(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

TEST(KeyInp, PaintsRightAlignedInEditingColours)
{
    Form f(kHour, "12");
    // The cases below treat SetCB as the idle background and SetCIB and SetCIT as the editing
    // background and text.
    f.k->SetCB(0x000000);
    f.k->SetCIB(0x000080);
    f.k->SetCIT(0x00FFFF);
    f.k->SetFontColor(0x0000FF);
    struct {
        bool editing;
        int back, text;
    } cases[] = {{true, 0x000080, 0x00FFFF}, {false, 0x000000, 0x0000FF}};
    for (const auto& c : cases) {
        // The second case first leaves the field with Tab, so it paints in the idle colours.
        if (!c.editing)
            f.Type("T");
        ASSERT_EQ(f.k->Editing(), c.editing);
        const QImage img = f.k->grab().toImage();
        EXPECT_EQ(img.pixelColor(1, 1), Rgb(c.back));
        EXPECT_EQ(img.pixelColor(59, 10), Rgb(c.back)); // the last column stays free
        int lo = -1, hi = -1;
        // Finds the leftmost and rightmost columns holding the text colour.
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) == Rgb(c.text)) {
                    if (lo < 0)
                        lo = x;
                    hi = x;
                }
        ASSERT_GE(lo, 0);
        EXPECT_GE(lo, 30); // "12" sits at the right
        // In a 60-pixel field the ink reaches x 54 or beyond, so the text ends near the right
        // edge.
        EXPECT_GE(hi, 54);
    }
}

} // namespace
