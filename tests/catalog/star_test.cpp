// TStar on small hand-made files: record layout, maxMag, named-star
// resolution, Bayer and spectral texts.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/star.h"
#include "catalog_test_util.h"
#include "platform/textconv.h"

using namespace cattest;

TEST(StarFile, RecordsAreReadFieldByFieldLittleEndian)
{
    std::vector<std::uint8_t> b;
    // Fields in order flam, bayer, ra, dec, mag, cons, spect; each record is 16 bytes.
    AppendStar(b, {9, 100, 1.7677f, -0.2918f, -146, 20, 5});
    AppendStar(b, {0, 1500, 0.6f, -0.05f, 9999, 17, 1});
    // Spot-check the layout itself: mag -146 is 0xFF6E at offset 12.
    ASSERT_EQ(b[12], 0x6E);
    ASSERT_EQ(b[13], 0xFF);
    TempFile f(b);
    TStar s(f.Path());
    ASSERT_EQ(s.count, 2);
    const sCatStar r0 = s.Record(0);
    EXPECT_EQ(r0.flam, 9);
    EXPECT_EQ(r0.bayer, 100);
    EXPECT_FLOAT_EQ(r0.ra, 1.7677f);
    EXPECT_FLOAT_EQ(r0.dec, -0.2918f);
    EXPECT_EQ(r0.mag, -146);
    EXPECT_EQ(r0.cons, 20);
    EXPECT_EQ(r0.spect, 5);
    const sCatStar r1 = s.Record(1);
    EXPECT_EQ(r1.bayer, 1500);
    // 9999 is read as it stands; only maxMag treats 9990 and up as missing.
    EXPECT_EQ(r1.mag, 9999);
    EXPECT_EQ(r1.cons, 17);
    // Outside the file: an all-zero record, no read.
    for (int i : {-1, 2, 1000000}) {
        const sCatStar z = s.Record(i);
        EXPECT_EQ(z.cons, 0) << i;
        EXPECT_EQ(z.mag, 0) << i;
        EXPECT_EQ(z.ra, 0.0f) << i;
    }
}

TEST(StarFile, TrailingPartialRecordIsIgnored)
{
    std::vector<std::uint8_t> b;
    AppendStar(b, {0, 0, 0.1f, 0.1f, 500, 1, 3});
    AppendStar(b, {0, 0, 0.2f, 0.2f, 600, 1, 3});
    // 40 bytes hold two whole 16-byte records and 8 bytes more; the count rounds down to 2, and
    // the 0x7F tail never reaches maxMag.
    b.resize(40, 0x7F);  // 8 bytes of a third record that never ends
    TempFile f(b);
    TStar s(f.Path());
    EXPECT_EQ(s.count, 2);
    EXPECT_EQ(s.maxMag, 600);
}

TEST(StarFile, MaxMagSkipsMissingMagnitudes)
{
    struct Case {
        std::vector<int> mags;
        int expected;
    };
    // maxMag is the largest magnitude below 9990, and -9999 when none qualifies or the file is
    // empty; of -144 and -72 the larger, -72, wins.
    const Case cases[] = {
        {{500, 9999, 700, 650}, 700},
        {{9999, 9990, 12000}, -9999},  // every value >= 9990 means "no magnitude"
        {{9989, 9990}, 9989},
        {{-144, -72}, -72},
        {{}, -9999},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> b;
        for (int m : c.mags)
            AppendStar(b, {0, 0, 0.0f, 0.0f, m, 1, 8});
        TempFile f(b);
        TStar s(f.Path());
        // The first magnitude labels each case in a failure message.
        EXPECT_EQ(s.maxMag, c.expected) << "first mag " << (c.mags.empty() ? 0 : c.mags[0]);
    }
}

TEST(StarNamed, RowsResolveToTheLastMatchingRecord)
{
    std::vector<std::uint8_t> b;
    // Records aimed at named rows: two with Albireo's key, one each for Sirius, Alcor and Canopus,
    // and 81 UMa as a near miss.
    AppendStar(b, {6, 201, 5.1f, 0.48f, 308, 31, 2});   // 0: beta1 Cyg
    AppendStar(b, {9, 100, 1.76f, -0.29f, -144, 20, 5}); // 1: alpha CMa, Sirius
    AppendStar(b, {0, 201, 5.2f, 0.49f, 500, 31, 2});   // 2: another beta1 Cyg: wins
    AppendStar(b, {80, 0, 3.51f, 0.96f, 400, 83, 5});   // 3: 80 UMa (Alcor, no Bayer letter)
    AppendStar(b, {81, 0, 3.52f, 0.96f, 400, 83, 5});   // 4: 81 UMa, not Alcor
    AppendStar(b, {0, 100, 1.67f, -0.92f, -72, 13, 4}); // 5: alpha Car
    TempFile f(b);
    TStar s(f.Path());
    // The 37 named rows exist whatever the file holds; the file only fills index, ra and dec.
    ASSERT_EQ(s.namedCount, 37);
    EXPECT_STREQ(s.nameSci[6], "Albireo");
    // Every record is matched against the rows, so the later beta1 Cyg, record 2, is the one kept,
    // with its ra and dec.
    EXPECT_EQ(s.index[6], 2);
    EXPECT_FLOAT_EQ(s.ra[6], 5.2f);
    EXPECT_FLOAT_EQ(s.dec[6], 0.49f);
    EXPECT_EQ(s.index[16], 1);   // Sirius
    // Alcor's row has Bayer 0, so it matches on Flamsteed 80; record 4, with 81, does not.
    EXPECT_EQ(s.index[2], 3);    // Alcor matches on the Flamsteed number
    EXPECT_EQ(s.index[11], 5);   // Canopus
    // A row with no record keeps index -1 and ra 0.
    EXPECT_EQ(s.index[28], -1);  // Polaris: no record
    EXPECT_EQ(s.ra[28], 0.0f);
}

TEST(StarNamed, NameLookupUsesTheFirstMatchingRow)
{
    // Arguments are (cons, flam, bayer).
    TStar s(nullptr);
    EXPECT_EQ(s.GetNameSci(13, 0, 100), "Canopus");
    EXPECT_EQ(s.GetNameSci(13, 0, 200), "");        // a Carina star without a row
    // With a Bayer code set, cons and Bayer find the row, so Flamsteed 9 and 0 both give Sirius.
    EXPECT_EQ(s.GetNameSci(20, 9, 100), "Sirius");  // Flamsteed ignored when Bayer is set
    EXPECT_EQ(s.GetNameSci(20, 0, 100), "Sirius");
    // With Bayer 0 the Flamsteed number is the key: 80 matches, 81 does not.
    EXPECT_EQ(s.GetNameSci(83, 80, 0), "Alcor");
    EXPECT_EQ(s.GetNameSci(83, 81, 0), "");
    EXPECT_EQ(s.GetNameSci(17, 68, 1500), "Mira");
    // An all-zero key matches no row.
    EXPECT_EQ(s.GetNameSci(0, 0, 0), "");
    // Japanese names are Shift-JIS bytes.
    EXPECT_EQ(plat::SjisToUtf8(s.GetNameJpn(84, 1, 100)), "北極星");
    EXPECT_EQ(plat::SjisToUtf8(s.GetNameJpn(20, 9, 100)), "シリウス");
    EXPECT_EQ(plat::SjisToUtf8(s.GetNameJpn(31, 6, 201)), "アルビレオ");
    EXPECT_EQ(s.GetNameJpn(13, 0, 200), "");
}

TEST(StarNamed, TableHoldsEveryRowWithItsKey)
{
    TStar s(nullptr);
    // (cons, bayer, flam, name) of a few rows in table order.
    struct Row {
        int row, cons, bayer, flam;
        const char* sci;
        const char* jpn;
    };
    // Row index, then the key stored for it; Mira's row keeps both Bayer 1500 (omicron) and
    // Flamsteed 68.
    const Row rows[] = {
        {0, 36, 100, 0, "Achernar", "アケルナル"},
        {12, 8, 100, 13, "Capalla", "カペラ"},
        {14, 30, 101, 12, "CorCaroli", "コールカロリ"},
        {23, 66, 100, 24, "Fomalhaut", "フォーマルハウト"},
        {30, 17, 1500, 68, "Mira", "ミラ"},
        {36, 46, 100, 32, "Regulus", "レグルス"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(s.cons[r.row], r.cons) << r.sci;
        EXPECT_EQ(s.bayer[r.row], r.bayer) << r.sci;
        EXPECT_EQ(s.flam[r.row], r.flam) << r.sci;
        EXPECT_STREQ(s.nameSci[r.row], r.sci);
        EXPECT_EQ(plat::SjisToUtf8(s.nameJpn[r.row]), r.jpn);
    }
    // Each row's own key must find a name; the first match may be an earlier row with the same
    // key.
    for (int r = 0; r < s.namedCount; ++r) {
        EXPECT_GT(std::strlen(s.nameSci[r]), 0u) << r;
        EXPECT_EQ(s.GetNameSci(s.cons[r], s.flam[r], s.bayer[r]).empty(), false) << r;
    }
}

TEST(StarText, BayerInEachTable)
{
    struct Case {
        int type;
        unsigned short code;
        const char* text;
    };
    // Code is letter * 100 + index: type 1 gives Greek letters in Shift-JIS, type 2 Latin letters,
    // type 3 spelled names, and a nonzero index follows as digits (201 is Beta1, 2499 Omega99).
    // Letter 0, letter 25 and types outside 1 to 3 give empty text.
    const Case cases[] = {
        {1, 1500, "ο"}, {2, 1500, "o"}, {3, 1500, "Omicron"},
        {1, 201, "β1"}, {2, 201, "b1"}, {3, 201, "Beta1"},
        {1, 100, "α"},  {2, 2400, "w"}, {3, 2400, "Omega"},
        {3, 2499, "Omega99"}, {2, 812, "q12"},
        {1, 0, ""}, {2, 0, ""}, {3, 0, ""},
        {3, 99, ""},     // letter 0
        {3, 2500, ""},   // letter 25
        {0, 100, ""}, {4, 100, ""},  // no such table
    };
    TStar s(nullptr);
    for (const Case& c : cases) {
        char buf[12];
        // Filled with 'x' so an empty result shows a written terminator rather than leftovers.
        std::memset(buf, 'x', sizeof buf);
        s.GetBayer(c.type, c.code, buf);
        EXPECT_EQ(plat::SjisToUtf8(buf), c.text) << c.type << " " << c.code;
    }
}

TEST(StarText, BayerNeverWritesMoreThanTwelveBytes)
{
    TStar s(nullptr);
    // Types 0 to 4 with every 16-bit code: 5 * 65536 = 327680 calls.
    for (int type = 0; type <= 4; ++type) {
        for (int code = 0; code <= 0xFFFF; ++code) {
            char buf[16];
            std::memset(buf, 'x', sizeof buf);
            s.GetBayer(type, static_cast<unsigned short>(code), buf);
            // A length under 12 and byte 12 untouched mean at most 12 bytes, terminator included,
            // are ever written.
            ASSERT_LT(std::strlen(buf), 12u) << type << " " << code;
            ASSERT_EQ(buf[12], 'x');
        }
    }
}

TEST(StarText, SpectralLetters)
{
    TStar s(nullptr);
    // Codes 1 to 7 give M, K, G, F, A, B, O; 0, 8, 9 and -1 give empty text.
    const char* expected[] = {"", "M", "K", "G", "F", "A", "B", "O", "", ""};
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(s.GetSpectName(code), expected[code]) << code;
    EXPECT_EQ(s.GetSpectName(-1), "");
}
