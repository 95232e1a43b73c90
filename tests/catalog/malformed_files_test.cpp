// Missing, empty, odd-sized and random catalogue files: the classes act as
// an empty or shortened catalogue and never read past the bytes read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "catalog/nebula.h"
#include "catalog/star.h"
#include "catalog_test_util.h"

using namespace cattest;

namespace {

// An empty star catalogue has zero records, maxMag at its -9999 value, every named-star slot at
// -1, and a Record(0) that still answers with constellation 0.
void ExpectEmptyStars(const TStar& s)
{
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.maxMag, -9999);
    for (int r = 0; r < s.namedCount; ++r)
        EXPECT_EQ(s.index[r], -1) << r;
    EXPECT_EQ(s.Record(0).cons, 0);
}

// An empty nebula catalogue has every recordOf slot at -1 and lookups that return empty strings.
void ExpectEmptyNebulae(const TNebula& n)
{
    EXPECT_EQ(n.count, 0);
    for (int r = 0; r < TNebula::kRecordOfSize; ++r)
        ASSERT_EQ(n.recordOf[r], -1) << r;
    EXPECT_EQ(n.GetCatalogNo(0), "");
    EXPECT_EQ(n.GetName(0, 1), "");
    // The built-in tables stay usable.
    EXPECT_EQ(n.outline[18].number, 10434);
    EXPECT_GT(n.outline[18].count, 0);
}

} // namespace

TEST(MalformedFiles, MissingUnreadableOrEmptyGiveEmptyCatalogues)
{
    TempFile empty(std::vector<std::uint8_t>{});
    // Fifteen bytes is one short of the 16-byte star record, and the 27 bytes below are one short
    // of the 28-byte nebula record.
    const std::vector<std::uint8_t> shortBytes(15, 0x41);
    TempFile tooShortStar(shortBytes);
    const std::vector<std::uint8_t> shortNeb(27, 0x41);
    TempFile tooShortNeb(shortNeb);
    const char* missing = "/nonexistent/orvane3/Star.dat";
    {
        SCOPED_TRACE("missing");
        ExpectEmptyStars(TStar(missing));
        ExpectEmptyNebulae(TNebula(missing));
    }
    {
        SCOPED_TRACE("null path");
        ExpectEmptyStars(TStar(nullptr));
        ExpectEmptyNebulae(TNebula(nullptr));
    }
    {
        SCOPED_TRACE("empty file");
        ExpectEmptyStars(TStar(empty.Path()));
        ExpectEmptyNebulae(TNebula(empty.Path()));
    }
    {
        SCOPED_TRACE("a folder");
        // A directory can be opened but gives no record bytes, so it must read as an empty
        // catalogue.
        ExpectEmptyStars(TStar("/tmp"));
        ExpectEmptyNebulae(TNebula("/tmp"));
    }
    {
        SCOPED_TRACE("shorter than one record");
        ExpectEmptyStars(TStar(tooShortStar.Path()));
        ExpectEmptyNebulae(TNebula(tooShortNeb.Path()));
    }
    // Root ignores permission bits, so chmod 0 would not block the read and this case would not
    // hold.
    if (geteuid() != 0) {  // root reads everything
        std::vector<std::uint8_t> b;
        // The file holds one valid star, so the empty result can only come from the failed read.
        AppendStar(b, {0, 100, 0.1f, 0.1f, 100, 36, 6});
        TempFile locked(b);
        chmod(locked.Path(), 0);
        SCOPED_TRACE("unreadable");
        ExpectEmptyStars(TStar(locked.Path()));
    }
}

TEST(MalformedFiles, RandomBytesOfRandomLength)
{
    std::uint32_t seed = 12345u;
    // A fixed-seed linear congruential generator makes every run produce the same bytes; the shift
    // drops the low bits, which repeat quickly.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int round = 0; round < 60; ++round) {
        // Lengths around record and page boundaries as well as random ones.
        const std::size_t lengths[] = {next() % 64, 4096 - 16 + next() % 32, next() % 20000};
        const std::size_t len = lengths[round % 3];
        std::vector<std::uint8_t> bytes(len);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(next());
        TempFile f(bytes);
        SCOPED_TRACE("length " + std::to_string(len));

        TStar s(f.Path());
        // Only whole 16-byte records count and a partial tail is dropped, so 4100 bytes give 256
        // stars.
        ASSERT_EQ(s.count, static_cast<int>(len / 16));
        EXPECT_TRUE(s.maxMag == -9999 || s.maxMag < 9990);
        for (int r = 0; r < s.namedCount; ++r)
            ASSERT_TRUE(s.index[r] >= -1 && s.index[r] < s.count);
        // The loop runs from -1 to count inclusive, so Record and the name getters are also called
        // one past each end.
        for (int i = -1; i <= s.count; ++i) {
            const sCatStar x = s.Record(i);
            char buf[12];
            s.GetBayer(3, x.bayer, buf);
            ASSERT_LT(std::strlen(buf), 12u);
            (void)s.GetNameSci(x.cons, x.flam, x.bayer);
            (void)s.GetSpectName(x.spect);
        }

        TNebula n(f.Path());
        // Nebula records are 28 bytes, so 4100 bytes give 146 records.
        ASSERT_EQ(n.count, static_cast<int>(len / 28));
        for (int i = -1; i <= n.count; ++i) {
            if (i >= 0 && i < n.count) {
                ASSERT_GE(n.nameIndex[i], 0);
                ASSERT_LT(n.nameIndex[i], TNebula::kNameRows);
                ASSERT_GE(n.outlineIndex[i], 0);
                // Unlike nameIndex, the upper bound here is inclusive: an outline index may equal
                // kOutlineSlots.
                ASSERT_LE(n.outlineIndex[i], TNebula::kOutlineSlots);
            }
            // GetMessier writes into seven bytes, so the label plus its terminator must fit.
            char label[7];
            (void)n.GetMessier(i, label);
            ASSERT_LT(std::strlen(label), 7u);
            (void)n.GetName(i, 0);
            (void)n.GetName(i, 1);
            (void)n.GetCatalogNo(i);
        }
        for (int r = 0; r < TNebula::kRecordOfSize; ++r)
            ASSERT_TRUE(n.recordOf[r] >= -1 && n.recordOf[r] < n.count);
    }
}

// A sparse Star.dat of 8 GiB is used up to the record limit and says so; it
// costs the limit, not the file's size.
TEST(MalformedFiles, HugeSparseStarFileStopsAtTheRecordLimit)
{
    TempFile f(std::vector<std::uint8_t>{});
    // Truncating an empty file to 8 GiB makes a sparse file whose hole reads as zeros, so the read
    // stops at kMaxRecords.
    ASSERT_EQ(::truncate(f.Path(), 8LL << 30), 0);
    TStar s(f.Path());
    EXPECT_EQ(s.count, TStar::kMaxRecords);
    EXPECT_TRUE(s.Truncated());
    // The last record kept comes from the hole, so its magnitude is 0.
    EXPECT_EQ(s.Record(TStar::kMaxRecords - 1).mag, 0);
    TNebula n(f.Path());
    EXPECT_EQ(n.count, TNebula::kMaxRecords);
    EXPECT_TRUE(n.Truncated());

    std::vector<std::uint8_t> one;
    AppendStar(one, {0, 100, 0.1f, 0.1f, 100, 36, 6});
    TempFile small(one);
    // A file within the limit does not set Truncated.
    EXPECT_FALSE(TStar(small.Path()).Truncated());
}

// The catalogues are read once: a file that shrinks or disappears while the
// program runs leaves the records as they were read.
TEST(MalformedFiles, FileThatShrinksInUseKeepsItsRecords)
{
    std::vector<std::uint8_t> stars, nebulae;
    for (int i = 0; i < 5000; ++i) {
        // Magnitude 300 + i % 400 gives the last record a value to check: 300 + 4999 % 400 is 699.
        AppendStar(stars, {0, 0, 0.001f * static_cast<float>(i), 0.2f, 300 + i % 400, 36, 6});
        AppendNebula(nebulae, {i + 1, 0.001f * static_cast<float>(i), 0.1f, 800, 1, 1, 0, 5, 1});
    }
    TempFile sf(stars), nf(nebulae);
    TStar s(sf.Path());
    TNebula n(nf.Path());
    // After construction the star file is cut to one record and the nebula file is emptied.
    ASSERT_EQ(::truncate(sf.Path(), 16), 0);
    ASSERT_EQ(::truncate(nf.Path(), 0), 0);
    EXPECT_EQ(s.count, 5000);
    EXPECT_EQ(s.Record(4999).mag, 300 + 4999 % 400);
    EXPECT_EQ(n.count, 5000);
    EXPECT_EQ(n.Record(4999).num, 5000);
}

// A FIFO at the name is no catalogue: empty at once, never waited on.
TEST(MalformedFiles, FifoGivesAnEmptyCatalogue)
{
    // The process id keeps runs apart, and any leftover file of that name is removed before
    // mkfifo.
    const std::string fifo = "/tmp/orv_cat_fifo_" + std::to_string(getpid());
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading blocks until a writer appears, so returning at all shows it is
    // rejected before it is waited on.
    ExpectEmptyStars(TStar(fifo.c_str()));
    ExpectEmptyNebulae(TNebula(fifo.c_str()));
    std::remove(fifo.c_str());
}
