// Pointer readouts, zoom steps, arrow moves and the object picker's rows.
#include "session/chart_pointer.h"

#include "platform/constants.h"
#include "catalog/constellation.h"
#include "ephem/bodyset.h"
#include "support/test_catalogues.h"

#include <QString>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kDeg = kPi / 180;

TEST(PointerReadout, AnglesStandRightAlignedInSixCharacters)
{
    struct Case {
        const char* head;
        double deg;
        const char* text;
    } cases[] = {
        {"AZI:", 5.0, "AZI:  5.0\xB0"},
        {"AZI:", 123.4, "AZI:123.4\xB0"},
        {"AZI:", 0.0, "AZI:  0.0\xB0"},
        {"AZI:", 359.96, "AZI:360.0\xB0"}, // rounded up, still six characters
        {"ALT:", 45.25, "ALT: 45.3\xB0"},
        {"ALT:", -5.0, "ALT: -5.0\xB0"},
        {"ALT:", -45.0, "ALT:-45.0\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pointer::AngleText(c.head, c.deg * kDeg), c.text);
    }
}

TEST(PointerReadout, RightAscensionAndDeclination)
{
    EXPECT_EQ(pointer::RaText((5 + 55 / 60.0 + 10 / 3600.0) * 15 * kDeg), "RA:05h55m10s");
    EXPECT_EQ(pointer::DecText((7 + 24 / 60.0) * kDeg), "Dc: 7\xB0" "24.0'");
    EXPECT_EQ(pointer::DecText(-(16 + 43 / 60.0) * kDeg), "Dc:-16\xB0" "43.0'");
}

TEST(PointerZoom, StepsAreIntegerPartsAndStopAtTheLimits)
{
    std::vector<int> in;
    for (int s = 1000, i = 0; i < 5; ++i)
        in.push_back(s = pointer::ZoomInScale(s));
    EXPECT_EQ(in, (std::vector<int>{1500, 2250, 3375, 5062, 7593}));
    std::vector<int> out;
    for (int s = 1000, i = 0; i < 5; ++i)
        out.push_back(s = pointer::ZoomOutScale(s));
    EXPECT_EQ(out, (std::vector<int>{666, 444, 300, 300, 300}));
    EXPECT_EQ(pointer::ZoomOutScale(444), 300); // 296 is held to the limit
    EXPECT_EQ(pointer::ZoomInScale(1000000), 1200000);
    EXPECT_EQ(pointer::ZoomInScale(1199999), 1200000);
    EXPECT_EQ(pointer::ZoomInScale(1200000), 1200000);
    EXPECT_EQ(pointer::ZoomOutScale(300), 300);
    EXPECT_EQ(pointer::ZoomOutScale(299), 299);
}

TEST(PointerMove, UpAndDownClampToExactlyThePoles)
{
    // A 500-pixel chart at scale 1000 moves 0.125 rad per press.
    const double up = pointer::StepDecUp(89 * kDeg, 500, 1000);
    EXPECT_EQ(up, 1.5707963267948966);
    EXPECT_EQ(pointer::StepDecUp(up, 500, 1000), up);
    const double down = pointer::StepDecDown(-89 * kDeg, 500, 1000);
    EXPECT_EQ(down, -1.5707963267948966);
    EXPECT_EQ(pointer::StepDecDown(down, 500, 1000), down);
    EXPECT_DOUBLE_EQ(pointer::StepDecUp(0, 500, 1000), 0.125);
    EXPECT_DOUBLE_EQ(pointer::StepDecDown(0.5, 400, 2000), 0.45);
}

TEST(PointerMove, LeftAndRightMoveAQuarterOfTheSpanAndWrap)
{
    // The bottom-left corner lies east (larger right ascension); across
    // 0h the difference is taken into 0 .. 2 pi.
    EXPECT_DOUBLE_EQ(pointer::RaSpan(1.2, 0.8), 0.4);
    EXPECT_DOUBLE_EQ(pointer::RaSpan(0.1, 6.2), 0.1 - 6.2 + kTwoPi);
    EXPECT_DOUBLE_EQ(pointer::StepRaLeft(1.0, 0.4), 1.1);
    EXPECT_DOUBLE_EQ(pointer::StepRaRight(1.0, 0.4), 0.9);
    EXPECT_NEAR(pointer::StepRaLeft(kTwoPi - 0.05, 0.4), 0.05, 1e-12);
    EXPECT_NEAR(pointer::StepRaRight(0.05, 0.4), kTwoPi - 0.05, 1e-12);
}

TEST(PickRows, EveryKindOfObjectGetsItsNameMagnitudeAndTag)
{
    using orvtest::StarRec;
    using orvtest::NebRec;
    auto stars = orvtest::MakeStars({
        StarRec{58, 0, 1.55f, 0.13f, 50, 60, 1},  // Ori 58
        StarRec{0, 0, 1.0f, 0.1f, 612, 0, 5},     // neither code nor number
        StarRec{0, 0, 1.0f, 0.1f, -146, 20, 6},   // code only, negative magnitude
    });
    auto nebulae = orvtest::MakeNebulae({
        NebRec{1976, 1.46f, -0.09f, 400},  // M42
        NebRec{2, 0.1f, 0.2f, 0},          // no magnitude
        NebRec{10434, 1.4f, -0.04f, 1110}, // IC 434
    });
    TConstellation cons;
    sBodySet bodies;
    pointer::sPickSources src{stars.get(), nebulae.get(), &cons, &bodies, 61389.8};

    const std::vector<pointer::sHit> hits = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {4, 0},
                                             {4, 1}, {4, 2}, {3, BODY_JUPITER}, {5, 12}};
    const auto rows = pointer::BuildPickRows(hits, src);
    ASSERT_EQ(rows.size(), hits.size());
    struct Expect {
        const char* name;
        const char* mag;
        int tag;
    } expect[] = {
        {"ClickPoint", "", 2000},     {"Ori(58)", "0.50Mag", 50},  {"  ---  ", "6.12Mag", 612},
        {"CMa", "-1.46Mag", -146},    {"M42", "4.00Mag", 400},    {"NGC2", "--.-Mag", 2000},
        {"IC434", "11.10Mag", 1110},
    };
    for (std::size_t i = 0; i < std::size(expect); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].name, expect[i].name);
        EXPECT_EQ(rows[i].mag, expect[i].mag);
        EXPECT_EQ(rows[i].tag, expect[i].tag);
        EXPECT_EQ(rows[i].type, hits[i].type);
        EXPECT_EQ(rows[i].index, hits[i].index);
    }
    // Bodies: their names and magnitudes at the instant; the tag is the
    // magnitude x 100 cut toward zero. At MJD 61389.8 (2026-12-15 19:12 UT)
    // Jupiter is 5.3309 AU from the Sun and 4.8140 AU from the Earth
    // (python3-ephem 4.1.4); with its absolute magnitude -9.40 and no phase
    // term that is -9.40 + 5 log10(5.3309 x 4.8140) = -2.353. (Formulas
    // with a phase term give -2.2 to -2.3; ephem's own -2.16.) Europa keeps
    // its mean opposition brightness, 5.3. Names as the memo and the lists
    // write them.
    EXPECT_EQ(rows[7].name, "Jupiter");
    ASSERT_GE(rows[7].mag.size(), 4u);
    EXPECT_EQ(rows[7].mag.substr(rows[7].mag.size() - 3), "Mag");
    const double jupMag = std::stod(rows[7].mag);
    EXPECT_NEAR(jupMag, -2.353, 0.02) << rows[7].mag;
    // The tag and the text say the same (the text rounds to 0.01, the tag
    // cuts toward zero).
    EXPECT_NEAR(rows[7].tag, jupMag * 100, 1.0) << rows[7].tag;
    EXPECT_LT(rows[7].tag, 0);
    EXPECT_EQ(rows[8].name, "Europa");
    EXPECT_EQ(rows[8].mag, "5.30Mag");
    EXPECT_EQ(rows[8].tag, 530);
}

TEST(PickRows, RecordsOutsideTheCataloguesAndUnknownKindsAreLeftOut)
{
    auto stars = orvtest::MakeStars({orvtest::StarRec{}});
    pointer::sPickSources src{stars.get(), nullptr, nullptr, nullptr, 0};
    const auto rows =
        pointer::BuildPickRows({{1, 0}, {2, 5}, {2, -1}, {4, 0}, {3, 2}, {9, 0}, {2, 0}}, src);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].type, 1);
    EXPECT_EQ(rows[1].type, 2);
    EXPECT_EQ(rows[1].name, "  ---  "); // constellation 1 but no table to name it
}

} // namespace
