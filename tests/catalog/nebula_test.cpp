// TNebula on small hand-made files: layout, popular names, outlines,
// catalogue numbers, capacity.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/nebula.h"
#include "catalog_test_util.h"
#include "platform/textconv.h"

using namespace cattest;

namespace {

// Builds a file of one record per number, all other fields equal, so the name and outline joins
// depend only on the numbers and their order; the list order is the record order.
std::vector<std::uint8_t> FileOf(std::initializer_list<int> nums)
{
    std::vector<std::uint8_t> b;
    for (int n : nums)
        AppendNebula(b, {n, 1.0f, 0.5f, 700, 0.01f, 0.005f, 30, 60, 4});
    return b;
}

} // namespace

TEST(NebulaFile, RecordsAreReadFieldByFieldLittleEndian)
{
    std::vector<std::uint8_t> b;
    // Fields go in the order num, ra, dec, mag, major, minor, pa, cons, type, the order the reads
    // below check.
    AppendNebula(b, {10434, 1.488f, -0.0428f, 1100, 0.0262f, 0.0087f, 179, 60, 4});
    AppendNebula(b, {224, 0.1865f, 0.7203f, 344, 0.0517f, 0.0203f, 35, 1, 1});
    TempFile f(b);
    TNebula n(f.Path());
    // 56 bytes at 28 bytes a record give exactly two records.
    ASSERT_EQ(n.count, 2);  // 56 bytes
    const sCatNebula r = n.Record(0);
    EXPECT_EQ(r.num, 10434);
    EXPECT_FLOAT_EQ(r.ra, 1.488f);
    EXPECT_FLOAT_EQ(r.dec, -0.0428f);
    EXPECT_EQ(r.mag, 1100);
    EXPECT_FLOAT_EQ(r.major, 0.0262f);
    EXPECT_FLOAT_EQ(r.minor, 0.0087f);
    EXPECT_EQ(r.pa, 179);
    EXPECT_EQ(r.cons, 60);
    EXPECT_EQ(r.type, 4);
    EXPECT_EQ(n.Record(1).num, 224);
    // Record(2) is one past the last and Record(-1) is negative; both give a record with num 0.
    EXPECT_EQ(n.Record(2).num, 0);
    EXPECT_EQ(n.Record(-1).num, 0);
}

TEST(NebulaNames, RecordsJoinTheirRowsAndOutlines)
{
    // Records 0 to 6 are 10434, 20006, 1432, 1435, 7000, 224 and 5; the indices used below are
    // positions in this list.
    TempFile f(FileOf({10434, 20006, 1432, 1435, 7000, 224, 5}));
    TNebula n(f.Path());
    ASSERT_EQ(n.count, 7);

    // IC 434: the Horsehead, row 124, outline 18.
    EXPECT_EQ(n.GetCatalogNo(0), "IC434");
    // nameIndex maps a record to its row in the popular-name table; GetName(rec, 1) is the
    // scientific name and GetName(rec, 0) the Japanese one, stored as Shift-JIS bytes and
    // converted only for comparison.
    EXPECT_EQ(n.nameIndex[0], 124);
    EXPECT_EQ(n.GetName(0, 1), "Horsehead Nebula");
    EXPECT_EQ(plat::SjisToUtf8(n.GetName(0, 0)), "馬頭星雲");
    EXPECT_EQ(n.outlineIndex[0], 18);

    // The Coalsack: no catalogue text, a name and the black outline 23.
    EXPECT_EQ(n.GetCatalogNo(1), "");
    EXPECT_EQ(n.GetName(1, 1), "Coalsack");
    EXPECT_EQ(n.outlineIndex[1], 23);
    // Outline 23 has kind 3, unlike the kind 1 of most slots in the descriptor table.
    EXPECT_EQ(n.outline[23].kind, 3);

    // NGC 1432 and 1435 share one point list.
    const int o1 = n.outlineIndex[2], o2 = n.outlineIndex[3];
    // Record 2 (1432) and record 3 (1435) get the distinct slots 4 and 5, whose point lists and
    // counts are equal; slot 21 (M45) has the same list as slot 4.
    EXPECT_EQ(o1, 4);
    EXPECT_EQ(o2, 5);
    EXPECT_EQ(n.outline[o1].ra, n.outline[o2].ra);
    EXPECT_EQ(n.outline[o1].dec, n.outline[o2].dec);
    EXPECT_EQ(n.outline[o1].count, n.outline[o2].count);
    EXPECT_EQ(n.outline[21].ra, n.outline[4].ra);  // M45 too

    // M31: label from the row.
    char label[7];
    // GetMessier writes the row's label into the caller's 7-byte buffer and returns true; the
    // string overload returns the same text.
    EXPECT_TRUE(n.GetMessier(5, label));
    EXPECT_STREQ(label, "M31");
    EXPECT_EQ(n.GetMessier(5), "M31");
    EXPECT_EQ(n.GetName(5, 1), "Andromeda galaxy");
    EXPECT_EQ(n.GetCatalogNo(5), "NGC224");
    // recordOf is the reverse map: row 31 leads back to record 5.
    EXPECT_EQ(n.recordOf[31], 5);

    // NGC 5: no row, no outline.
    std::memset(label, 'x', sizeof label);
    EXPECT_FALSE(n.GetMessier(6, label));
    EXPECT_STREQ(label, "");
    EXPECT_EQ(n.GetMessier(6), "");
    EXPECT_EQ(n.GetName(6, 0), "");
    EXPECT_EQ(n.GetName(6, 1), "");
    // 0 in nameIndex and in outlineIndex means no row and no outline; names[0] has number 0 and is
    // not one of the joined rows.
    EXPECT_EQ(n.nameIndex[6], 0);
    EXPECT_EQ(n.outlineIndex[6], 0);
    EXPECT_EQ(n.GetCatalogNo(6), "NGC5");

    // Rows whose number is in no record have no record.
    EXPECT_EQ(n.recordOf[1], -1);   // M1
    EXPECT_EQ(n.recordOf[131], -1); // LMC
    EXPECT_EQ(n.recordOf[124], 0);
    EXPECT_EQ(n.recordOf[136], 1);
}

TEST(NebulaNames, SpecialLabelsAndDuplicates)
{
    // Records are 20000, 20004, 6960 twice, and 20001; numbers from 20000 up get labels such as
    // LMC, MEL111 and M40 instead of NGC or IC text.
    TempFile f(FileOf({20000, 20004, 6960, 6960, 20001}));
    TNebula n(f.Path());
    EXPECT_EQ(n.GetCatalogNo(0), "LMC");
    EXPECT_EQ(n.GetCatalogNo(1), "MEL111");
    EXPECT_EQ(n.GetCatalogNo(4), "M40");
    EXPECT_EQ(n.outlineIndex[0], 20);
    EXPECT_EQ(n.outline[20].kind, 2);
    // A number in two records: both get the row, recordOf keeps the last.
    EXPECT_EQ(n.nameIndex[2], 120);
    EXPECT_EQ(n.nameIndex[3], 120);
    // Rows are joined in record order, so the later of two records with one number overwrites
    // recordOf.
    EXPECT_EQ(n.recordOf[120], 3);
    // Out-of-range records read as nothing.
    EXPECT_EQ(n.GetCatalogNo(5), "");
    EXPECT_EQ(n.GetCatalogNo(-1), "");
    EXPECT_EQ(n.GetName(99, 1), "");
    char label[7];
    EXPECT_FALSE(n.GetMessier(-3, label));
}

TEST(NebulaNames, PopularNameTable)
{
    // With no file path only the built-in popular-name and outline tables are looked at.
    TNebula n(nullptr);
    EXPECT_EQ(n.names[0].num, 0);
    // Row 0 holds number 0 and names[kNameRows], just past the rows 1 to kNameRows - 1 that the
    // joins use, holds 65000.
    EXPECT_EQ(n.names[TNebula::kNameRows].num, 65000);
    // Messier rows: label "M" + row number.
    for (int r = 1; r <= 110; ++r)
        EXPECT_EQ(std::string(n.names[r].label), "M" + std::to_string(r));
    struct Row {
        int row, num;
        const char* label;
        const char* sci;
    };
    // Spot rows with number, label and scientific name; rows up to 110 carry an "M" label, later
    // rows carry another label or none.
    const Row rows[] = {
        {1, 1952, "M1", "Crab nebula"},     {24, 6603, "M24", "Starcloud"},
        {25, 14725, "M25", ""},             {40, 20001, "M40", "Star"},
        {45, 20002, "M45", "Pleiades"},     {102, 5866, "M102", "M101?"},
        {110, 205, "M110", "M110(unofficial)"},
        {111, 7000, "", "NorthAmerica nebula"}, {123, 15146, "", "Cocoon mebula"},
        {129, 14606, "", "Antares"},        {131, 20000, "LMC", "Large Magellanic Cloud"},
        {133, 20003, "MEL25", "Hyades"},    {138, 20008, "", "Near Conus nebula"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(n.names[r.row].num, r.num) << r.row;
        EXPECT_STREQ(n.names[r.row].label, r.label);
        EXPECT_STREQ(n.names[r.row].nameSci, r.sci);
    }
    // Japanese names are compared after conversion from Shift-JIS to UTF-8.
    EXPECT_EQ(plat::SjisToUtf8(n.names[91].nameJpn), "M58？");
    EXPECT_EQ(plat::SjisToUtf8(n.names[114].nameJpn), "二重星団(χ)");
    EXPECT_EQ(plat::SjisToUtf8(n.names[31].nameJpn), "アンドロメダ大星雲");
}

TEST(NebulaOutlines, DescriptorsAsTabled)
{
    TNebula n(nullptr);
    struct D {
        int number, kind;
    };
    // Slot 0 is a placeholder whose count of 0 is checked at the end; slots 1 to 24 hold (number,
    // kind) in table order.
    const D table[25] = {{0, 0},
        {7822, 1}, {1499, 1}, {10348, 1}, {1432, 1}, {1435, 1}, {11396, 1}, {6523, 1},
        {20008, 1}, {1976, 1}, {1982, 1}, {1977, 1}, {7000, 1}, {11318, 1}, {292, 2},
        {14592, 1}, {14604, 1}, {14606, 1}, {10434, 1}, {15067, 1}, {20000, 2}, {20002, 1},
        {20005, 1}, {20006, 3}, {20007, 1}};
    for (int k = 1; k <= 24; ++k) {
        const sNebulaOutline& o = n.outline[k];
        EXPECT_EQ(o.number, table[k].number) << k;
        EXPECT_EQ(o.kind, table[k].kind) << k;
        ASSERT_GE(o.count, 3) << k;
        // Each list has one more pair after its count points, with ra 0.
        EXPECT_EQ(o.ra[o.count], 0.0) << k;  // the end pair
        // Pairs are positions or the (10, 10) separator; no separator at
        // either end.
        for (int i = 0; i < o.count; ++i) {
            // The separator (10, 10) cannot be a position: 10 lies beyond the ra bound of about
            // 6.78 (2π + 0.5) and the dec bound of about 1.57.
            if (o.ra[i] == 10.0 && o.dec[i] == 10.0) {
                EXPECT_GT(i, 0) << k;
                EXPECT_LT(i, o.count - 1) << k;
                continue;
            }
            EXPECT_GT(o.ra[i], -0.5) << k << " " << i;
            // The bounds allow ra up to half a radian below 0 or above 2π.
            EXPECT_LT(o.ra[i], 2.0 * kPi + 0.5) << k << " " << i;
            EXPECT_LE(std::fabs(o.dec[i]), kPi / 2) << k << " " << i;
        }
    }
    // Slots 9 and 10 (M42 and M43) also have the same list.
    EXPECT_EQ(n.outline[9].ra, n.outline[10].ra);  // M42 and M43
    EXPECT_EQ(n.outline[0].count, 0);
}

TEST(NebulaFile, MoreThanCapacityUsesTheFirst15000)
{
    std::vector<std::uint8_t> b;
    // 15001 records: numbers cycle through 1 to 7000, and only the last, index 15000, is 10434 (IC
    // 434, row 124).
    for (int i = 0; i < 15001; ++i)
        AppendNebula(b, {i == 15000 ? 10434 : 1 + i % 7000, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0, 1, 1});
    TempFile f(b);
    TNebula n(f.Path());
    EXPECT_EQ(n.count, 15000);
    // The dropped record held the only 10434, so row 124 stays unjoined.
    EXPECT_EQ(n.recordOf[124], -1);  // IC 434 was record 15000, beyond the capacity
    EXPECT_EQ(n.Record(15000).num, 0);
    // Record 14999 is the last one kept: 14999 % 7000 = 999, so its number is 1000.
    EXPECT_EQ(n.Record(14999).num, 1 + 14999 % 7000);
}
