// Observing-list formats: a table of small list files of every format (CR LF
// and LF line ends, a byte-order mark, quoted CSV fields with commas, unknown
// names, a body, duplicated objects) imported to option files byte for byte
// and read back by the option file reader; angles, rounding with carry,
// label and file-name rules; the writers.
#include "session/list_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

#include "session/option_file.h"
#include "platform/constants.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "render/atlas.h"

namespace fs = std::filesystem;

namespace {

// The star catalogue is read from the source tree's data folder on first use and shared by every
// test after that.
const TStar& Stars()
{
    static const TStar s((std::string(ORV_SOURCE_DIR) + "/data/Star.dat").c_str());
    return s;
}
// The nebula catalogue, read in the same way once and kept for the whole run.
const TNebula& Nebulae()
{
    static const std::unique_ptr<TNebula> n =
        std::make_unique<TNebula>((std::string(ORV_SOURCE_DIR) + "/data/Unsta.dat").c_str());
    return *n;
}

// Removes every CR so each fixture can also be fed with bare LF line ends; the fixtures use CR
// only in line ends.
std::string Lf(const std::string& crlf)
{
    std::string s;
    for (char c : crlf)
        if (c != '\r')
            s += c;
    return s;
}

// One expected option-file entry as OptionFileText writes it for colour index 1 and colour RED:
// the number, fixed fields, RA as hhmmss, a signed ddmmss declination, the label, fixed trailing
// fields and CR LF.
std::string Entry(int no, const char* ra, const char* dec, const char* name)
{
    return std::to_string(no) + ",1,0," + ra + "," + dec + ",RED," + name
           + ",0,0,RED,0,0,0,0,0\r\n";
}

// Catalogue positions to the second.
const char* const kM13[] = {"164142", "+362741"};
const char* const kM31[] = {"004244", "+411609"};
const char* const kSirius[] = {"064509", "-164258"};
const char* const kBetelgeuse[] = {"055510", "+072426"};
const char* const kNgc7000[] = {"205917", "+443144"};

// One import case: the input's file name and bytes, the format the reader must detect, the title
// of each list in it, the exact option file expected for each list, and two counts summed over all
// of its lists.
struct sFixture {
    const char* what;
    std::string file;    // the input file's name
    std::string text;    // its bytes, with CR LF line ends
    lists::Format format;
    std::vector<std::string> titles;
    std::vector<std::string> options; // the expected option files
    // Rows that found no position, whether by name or from their own fields.
    int skipped;
    // Rows dropped because they name an object already taken.
    int duplicates;
};

// Each fixture mixes objects that resolve, objects that do not, and one repeat, so the counts are
// checked along with the bytes.
std::vector<sFixture> Fixtures()
{
    // Jupiter and Nowhere find no entry; the object listed as Xyzzy 1 and NGC 224 resolves through
    // its second number and takes it as its label; Great Andromeda is M31 again and counts as a
    // duplicate.
    const std::string sky =
        "SkySafariObservingListVersion=3.0\r\nSortedBy=Default Order\r\n"
        "SkyObject=BeginObject\r\n\tObjectID=4,-1,-1\r\n\tCommonName=Hercules Cluster\r\n"
        "\tCatalogNumber=M 13\r\n\tCatalogNumber=NGC 6205\r\n\tDefaultIndex=0\r\n"
        "EndObject=SkyObject\r\n"
        "SkyObject=BeginObject\r\n\tCommonName=Jupiter\r\nEndObject=SkyObject\r\n"
        "SkyObject=BeginObject\r\n\tCatalogNumber=Xyzzy 1\r\n\tCatalogNumber=NGC 224\r\n"
        "EndObject=SkyObject\r\n"
        "SkyObject=BeginObject\r\n\tCommonName=Great Andromeda\r\n\tCatalogNumber=M31\r\n"
        "EndObject=SkyObject\r\n"
        "SkyObject=BeginObject\r\n\tCommonName=Nowhere\r\n\tCatalogNumber=Xyzzy 2\r\n"
        "EndObject=SkyObject\r\n";
    const std::string skyOpt = "obs\r\n" + Entry(1, kM13[0], kM13[1], "Hercules Cluster")
                               + Entry(2, kM31[0], kM31[1], "NGC 224");
    // Starts with a UTF-8 byte-order mark. The quoted name keeps its comma, written as a semicolon
    // in the label; rows with empty positions are looked up by name; NGC 224 repeats M31; Xyzzy is
    // unknown and Far's 25 hours is out of range.
    const std::string csv = "\xEF\xBB\xBFObject,RA,Dec\r\n"
                            "\"M 42, Orion\",05:35:17,-05:23:28\r\n"
                            "Sirius,,\r\n"
                            "Xyzzy,,\r\n"
                            "M31,,\r\n"
                            "\"NGC 224\",,\r\n"
                            "Far,25:00:00,+10:00:00\r\n";
    const std::string csvOpt = "dso\r\n" + Entry(1, "053517", "-052328", "M 42; Orion")
                               + Entry(2, kSirius[0], kSirius[1], "Sirius")
                               + Entry(3, kM31[0], kM31[1], "M31");
    // semicolons, degrees (a value of 24 and above), decimal declinations
    const std::string csvDeg = "Name;RA;Dec\r\n"
                               "Spot A;83.8221;-5.3911\r\n"
                               "\"Spot; B\";359.99999;+89.99999\r\n";
    // 83.8221 degrees is 5.58814 hours, 5h35m17.3s, written 053517; 359.99999 degrees rounds to
    // 24h and wraps to 000000, while +89.99999 rounds up to +900000.
    const std::string csvDegOpt = "deg\r\n" + Entry(1, "053517", "-052328", "Spot A")
                                  + Entry(2, "000000", "+900000", "Spot; B");
    // The '#' line and the blank line are not rows; Saturn, "Unknown thing" and "alpha Ori? no"
    // find nothing, and lower-case betelgeuse repeats Betelgeuse.
    const std::string text = "# winter\r\n\r\nSirius\r\nSaturn\r\nBetelgeuse\r\n"
                             "Unknown thing\r\nalpha Ori? no\r\nbetelgeuse\r\n";
    const std::string textOpt = "names\r\n" + Entry(1, kSirius[0], kSirius[1], "Sirius")
                                + Entry(2, kBetelgeuse[0], kBetelgeuse[1], "Betelgeuse");
    // Two lists in one file, each becoming its own option file under its own name. Entries without
    // ra and dec are looked up by designation; "M 31" repeats M31, the Moon finds nothing and Q's
    // 26h is out of range.
    const std::string json =
        "{\"version\": \"2.1\", \"shortName\": \"Observing list\",\r\n"
        " \"observingLists\": {\"{6b6c-1}\": {\"name\": \"Autumn, late\", \"objects\": [\r\n"
        "    {\"designation\": \"M31\", \"name\": \"Andromeda Galaxy\", \"ra\": \"0h42m44.3s\", "
        "\"dec\": \"+41\xC2\xB0" "16'09\\\"\"},\r\n"
        "    {\"designation\": \"NGC 7000\", \"name\": \"North America Nebula\"},\r\n"
        "    {\"designation\": \"M 31\"},\r\n"
        "    {\"name\": \"Moon\"}]},\r\n"
        "  \"{6b6c-2}\": {\"name\": \"Winter\", \"objects\": [\r\n"
        "    {\"name\": \"Sirius\", \"ra\": \"6h45m8.9s\", "
        "\"dec\": \"-16\xC2\xB0" "42'58\\\"\"},\r\n"
        "    {\"designation\": \"Q\", \"ra\": \"26h\", \"dec\": \"0\"}]}}}\r\n";
    const std::string jsonOpt1 =
        "Autumn; late\r\n" + Entry(1, kM31[0], kM31[1], "Andromeda Galaxy")
        + Entry(2, kNgc7000[0], kNgc7000[1], "North America Nebula");
    const std::string jsonOpt2 = "Winter\r\n" + Entry(1, kSirius[0], kSirius[1], "Sirius");
    return {
        {"skylist", "obs.skylist", sky, lists::Format::SkyList, {""}, {skyOpt}, 2, 1},
        {"CSV", "dso.csv", csv, lists::Format::Csv, {""}, {csvOpt}, 2, 1},
        {"CSV in degrees", "deg.csv", csvDeg, lists::Format::Csv, {""}, {csvDegOpt}, 0, 0},
        {"text", "names.txt", text, lists::Format::Text, {""}, {textOpt}, 3, 1},
        {"JSON", "lists.json", json, lists::Format::Json, {"Autumn, late", "Winter"},
         {jsonOpt1, jsonOpt2}, 2, 1},
    };
}

TEST(ListFormats, FixturesImportToOptionFilesByteForByte)
{
    for (const sFixture& f : Fixtures()) {
        // Each fixture is read twice, once with CR LF and once with bare LF, and both readings
        // must give the same option files.
        for (const bool crlf : {true, false}) {
            const std::string what = std::string(f.what) + (crlf ? " CR LF" : " LF");
            const std::string bytes = crlf ? f.text : Lf(f.text);
            lists::sRead read;
            std::string err;
            // ReadList picks the format from the file name and bytes and fills one entry of
            // read.lists per list in the file.
            ASSERT_TRUE(lists::ReadList(bytes, f.file, read, err)) << what << ": " << err;
            EXPECT_EQ(read.format, f.format) << what;
            ASSERT_EQ(read.lists.size(), f.options.size()) << what;
            int skipped = 0, duplicates = 0;
            const fs::path dir = fs::path(testing::TempDir())
                                 / ("orv_lists_" + std::to_string(getpid()) + "_" + f.file);
            fs::remove_all(dir);
            fs::create_directories(dir);
            std::vector<lists::sPoint> all;
            for (std::size_t i = 0; i < read.lists.size(); ++i) {
                const lists::sList& l = read.lists[i];
                EXPECT_EQ(l.title, f.titles[i]) << what;
                // ResolveRows finds catalogue positions for rows that lack one, drops repeats and
                // lists the rows it could not place.
                const lists::sResolved r = lists::ResolveRows(l.rows, &Stars(), &Nebulae());
                skipped += static_cast<int>(r.skipped.size());
                duplicates += r.duplicates;
                // An untitled list takes the file name up to its last dot, so dso.csv gives the
                // title "dso" that begins csvOpt.
                const std::string title =
                    l.title.empty() ? f.file.substr(0, f.file.rfind('.')) : l.title;
                const std::string opt = lists::OptionFileText(title, r.points, 1, "RED");
                EXPECT_EQ(opt, f.options[i]) << what << " list " << i;
                // Each option file is written under the name OptionFileName gives for its title,
                // so the reader below finds the same files an import would leave.
                std::ofstream(dir / lists::OptionFileName(title), std::ios::binary) << opt;
                all.insert(all.end(), r.points.begin(), r.points.end());
            }
            EXPECT_EQ(skipped, f.skipped) << what;
            EXPECT_EQ(duplicates, f.duplicates) << what;

            // The option file reader reads the same points back, to the second.
            const sOptionLists back = ReadOptionFiles(dir.string());
            EXPECT_TRUE(back.problems.empty()) << what;
            std::vector<std::string> want, got;
            for (const lists::sPoint& p : all)
                want.push_back(lists::RaField(p.ra) + lists::DecField(p.dec)
                               + lists::OptionText(p.label));
            for (const sOptionSts& p : back.points)
                got.push_back(lists::RaField(p.ra) + lists::DecField(p.dec) + p.name);
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want) << what;
        }
    }
}

TEST(ListFormats, RefusedFiles)
{
    // Each refused input must fail with a message naming the cause: no bytes, only a byte-order
    // mark and blanks, a NUL in a .txt, a CSV header with no name column, broken JSON, JSON
    // without observingLists, and an empty observingLists after 100 blank lines.
    const struct {
        std::string file, bytes, named;
    } cases[] = {
        {"e.txt", "", "empty"},
        {"e.csv", "\xEF\xBB\xBF \r\n\r\n", "empty"},
        {"b.txt", std::string("M31\0\x01\x02", 6), "not text"},
        {"n.csv", "a,b\r\n1,2\r\n", "no name column"},
        {"j.json", "{\"observingLists\": [1, 2", "JSON"},
        {"j.json", "{\"other\": 1}", "observingLists"},
        {"j.json", std::string(100, '\n') + "{\"observingLists\": {}}", "no observing list"},
    };
    for (const auto& c : cases) {
        lists::sRead read;
        std::string err;
        EXPECT_FALSE(lists::ReadList(c.bytes, c.file, read, err)) << c.file;
        EXPECT_NE(err.find(c.named), std::string::npos) << c.file << ": " << err;
    }
    // a first line with commas but no name column reads as names in a .txt file
    lists::sRead read;
    std::string err;
    ASSERT_TRUE(lists::ReadList("M 42, the Orion nebula\nM31\n", "n.txt", read, err)) << err;
    EXPECT_EQ(read.format, lists::Format::Text);
    ASSERT_EQ(read.lists.at(0).rows.size(), 2u);
}

TEST(ListFormats, PlainRaColumnUnitIsChosenAndSaid)
{
    // A plain numeric RA column is read as hours when every value is below 24 and as degrees
    // otherwise, with a note saying which; a sexagesimal value in the column makes it hours; a
    // header naming the unit decides it without a note.
    const struct {
        const char* text;
        double raDeg;
        const char* said;
    } cases[] = {
        {"Name,RA,Dec\nA,5.5,10\nB,23.9,10\n", 82.5, "hours"},
        {"Name,RA,Dec\nA,5.5,10\nB,240,10\n", 5.5, "degrees"},
        {"Name,RA,Dec\nA,05:30:00,10\nB,240,10\n", 82.5, "hours"},
        {"Name,RA (deg),Dec\nA,5.5,10\n", 5.5, ""},
        {"Name,ra_h,Dec\nA,5.5,10\n", 82.5, ""},
    };
    for (const auto& c : cases) {
        lists::sRead read;
        std::string err;
        ASSERT_TRUE(lists::ReadList(c.text, "x.csv", read, err)) << c.text << err;
        // Only the first row is checked; in the mixed cases its own value, 5.5, would fit either
        // unit, so the other row decides.
        const lists::sRow& row = read.lists.at(0).rows.at(0);
        ASSERT_TRUE(row.hasPos) << c.text;
        // Stored angles are radians; 5.5 read as hours is 82.5 degrees.
        EXPECT_NEAR(row.ra / kDeg, c.raDeg, 1e-9) << c.text;
        EXPECT_NEAR(row.dec / kDeg, 10, 1e-9) << c.text;
        if (*c.said) {
            ASSERT_EQ(read.notes.size(), 1u) << c.text;
            EXPECT_NE(read.notes[0].find(c.said), std::string::npos) << read.notes[0];
        } else {
            EXPECT_TRUE(read.notes.empty()) << c.text;
        }
    }
}

TEST(ListFormats, Angles)
{
    const struct {
        const char* text;
        bool ok;
        double value;
        bool sex;
    } cases[] = {
        {"05:32:24", true, 5.54, true},    {"-7 24 10", true, -(7 + 24 / 60.0 + 10 / 3600.0), true},
        {"0h42m44.3s", true, 0 + 42 / 60.0 + 44.3 / 3600, true},
        {"+41\xC2\xB0" "16'09\"", true, 41 + 16 / 60.0 + 9 / 3600.0, true},
        {"83.6", true, 83.6, false},       {"-0:30", true, -0.5, true},
        {"", false, 0, false},             {"abc", false, 0, false},
        {"10:60:00", false, 0, false},     {"1:2:3:4", false, 0, false},
        {"1e5", false, 0, false},          {"12,5", false, 0, false},
    };
    for (const auto& c : cases) {
        double v = 0;
        bool sex = false;
        EXPECT_EQ(lists::ParseAngle(c.text, v, sex), c.ok) << c.text;
        if (c.ok) {
            EXPECT_NEAR(v, c.value, 1e-9) << c.text;
            EXPECT_EQ(sex, c.sex) << c.text;
        }
    }
}

TEST(ListFormats, PositionsRoundToTheSecondWithCarry)
{
    // h is one hour of RA in radians and s one second of time.
    const double h = kPi / 12, s = h / 3600;
    EXPECT_EQ(lists::RaField(5 * h + 32 * 60 * s + 24.4 * s), "053224");
    // 59m59.5s rounds up to a whole minute and the carry runs into the hours: 060000.
    EXPECT_EQ(lists::RaField(5 * h + 59 * 60 * s + 59.5 * s), "060000");
    // Just under 24h rounds to 24h, which wraps to 000000.
    EXPECT_EQ(lists::RaField(24 * h - 0.4 * s), "000000");
    const double as = kArcsec;
    EXPECT_EQ(lists::DecField(-(7 * 3600 + 24 * 60 + 10.6) * as), "-072411");
    // 89d59m59.7s carries all the way to +900000.
    EXPECT_EQ(lists::DecField((89 * 3600 + 59 * 60 + 59.7) * as), "+900000");
    // A declination that rounds to zero is written with a plus sign.
    EXPECT_EQ(lists::DecField(-0.3 * as), "+000000");
    // 59m59.5s south carries to -010000 and keeps its minus.
    EXPECT_EQ(lists::DecField(-(59 * 60 + 59.5) * as), "-010000");
}

TEST(ListFormats, LabelsAndFileNames)
{
    // Outer blanks are trimmed, the comma becomes a semicolon, and CR and LF each become a blank,
    // leaving two blanks.
    EXPECT_EQ(lists::OptionText(" M 42, Orion\r\nnebula "), "M 42; Orion  nebula");
    // text Shift-JIS holds is stored in it; other text stays UTF-8
    EXPECT_EQ(lists::OptionText("\xE3\x82\xA2"), "\x83\x41");
    EXPECT_EQ(lists::OptionText("Caf\xC3\xA9"), "Caf\xC3\xA9");
}

// The file-name rule: [A-Za-z0-9._-] kept, anything else "_"; a name that
// lost a character ends in "-" and the FNV-1a hash of the title's bytes (the
// hashes below were worked out apart from this code); a numbered name and
// the hash fit in the 64-byte stem; different titles never share a name.
TEST(ListFormats, FileNames)
{
    // l70 is longer than the 64-byte stem; l62 fits alone but must be shortened to take a
    // two-digit suffix.
    const std::string l70(70, 'L'), l62(62, 'L');
    const struct {
        std::string title;
        int number;
        std::string want;
    } cases[] = {
        {"Autumn, late", 1, "Autumn__late-dbf8e33b.opt"},
        {"a/b\\c.d-e_f", 1, "a_b_c.d-e_f-f0661b6d.opt"},
        {"Caf\xC3\xA9", 1, "Caf__-cfc290a9.opt"},
        {"\xE3\x82\xA2\xE3\x82\xA2", 1, "______-8584912f.opt"},
        {"\xE3\x82\xA4\xE3\x82\xA4", 1, "______-0050ec3b.opt"},
        {"Winter", 1, "Winter.opt"},
        {"", 1, "-811c9dc5.opt"},
        {"Winter", 2, "Winter_2.opt"},
        {std::string(100, 'x'), 1, std::string(64, 'x') + ".opt"},
        {l70, 1, std::string(64, 'L') + ".opt"},
        {l70, 2, std::string(62, 'L') + "_2.opt"},
        {l70, 12, std::string(61, 'L') + "_12.opt"},
        {l62, 11, std::string(61, 'L') + "_11.opt"},
        {std::string(70, ' '), 3, std::string(53, '_') + "_3-dba4999d.opt"},
    };
    // Each name must match exactly and stay within the 64-byte stem plus ".opt".
    for (const auto& c : cases) {
        const std::string got = lists::OptionFileName(c.title, c.number);
        EXPECT_EQ(got, c.want) << c.title << " " << c.number;
        EXPECT_LE(got.size(), 64u + 4u) << got;
    }
    // Numbered names of one long title are all different and all fit.
    std::set<std::string> names;
    // Suffixes from _1 to _120 take one to three digits, each shortening the stem differently, and
    // every result must still be new to the set.
    for (int n = 1; n <= 120; ++n)
        EXPECT_TRUE(names.insert(lists::OptionFileName(l70, n)).second) << n;
}

TEST(ListFormats, Writers)
{
    // Three points: M31, a point at 12h with a southern declination, and one left at zero position
    // with a Shift-JIS label.
    std::vector<sOptionSts> pts(3);
    pts[0].name = "M31";
    // pi/43200 is one second of time in radians, so this is 42m44s of RA.
    pts[0].ra = (42 * 60 + 44) * kPi / 43200;
    pts[0].dec = (41 * 3600 + 16 * 60 + 9) * kArcsec;
    pts[1].name = "Spot";
    pts[1].ra = 12 * kPi / 12;
    pts[1].dec = -(5 * 3600 + 23 * 60 + 28) * kArcsec;
    pts[2].name = "\x83\x41"; // Shift-JIS, written out as UTF-8
    // CSV writes RA in hours and Dec in degrees with colons and a signed declination, and turns
    // the label back into UTF-8.
    EXPECT_EQ(lists::WriteCsv(pts), "Name,RA,Dec\r\nM31,00:42:44,+41:16:09\r\n"
                                    "Spot,12:00:00,-05:23:28\r\n"
                                    "\xE3\x82\xA2,00:00:00,+00:00:00\r\n");
    EXPECT_EQ(lists::WriteText(pts), "M31\r\nSpot\r\n\xE3\x82\xA2\r\n");
    // M31 also gets a CatalogNumber line; the other two points carry only their common names.
    EXPECT_EQ(lists::WriteSkyList(pts, &Stars(), &Nebulae()),
              "SkySafariObservingListVersion=3.0\r\nSortedBy=Default Order\r\n"
              "SkyObject=BeginObject\r\n\tCommonName=M31\r\n\tCatalogNumber=M31\r\n"
              "EndObject=SkyObject\r\n"
              "SkyObject=BeginObject\r\n\tCommonName=Spot\r\nEndObject=SkyObject\r\n"
              "SkyObject=BeginObject\r\n\tCommonName=\xE3\x82\xA2\r\nEndObject=SkyObject\r\n");
}

} // namespace

namespace {

// Every label of a read file, in order.
std::vector<std::string> Labels(const lists::sRead& read)
{
    std::vector<std::string> out;
    for (const lists::sList& l : read.lists)
        for (const lists::sRow& r : l.rows)
            out.push_back(r.label);
    return out;
}

// True when any note of the read contains part.
bool HasNote(const lists::sRead& read, const std::string& part)
{
    for (const std::string& n : read.notes)
        if (n.find(part) != std::string::npos)
            return true;
    return false;
}

// The exact note the reader adds when a Shift-JIS reading of the labels may be wrong.
const char* const kShiftJisNote =
    "labels read as Shift-JIS; give --encoding latin-1 if they look wrong";

} // namespace

// Control characters never reach a title, a label or what the writers give:
// TAB and line ends become blanks, NUL, ESC, DEL and C1 controls go.
TEST(ListFormats, ControlCharactersAreDropped)
{
    // The explicit length keeps the embedded NUL in the input; TAB becomes a blank while the other
    // controls, ESC included, vanish, leaving the printable "[31m".
    EXPECT_EQ(lists::OptionText(std::string("a\x01" "b\tc\0d\x7F" "e\x1B[31m", 14)),
              "ab cde[31m");
    // The two-byte C1 control goes while the other two-byte sequence, not a control, stays.
    EXPECT_EQ(lists::DropControls("x\xC2\x9B" "1m\xC2\xA0y"), "x1m\xC2\xA0y");

    lists::sRead read;
    std::string err;
    // JSON escapes are decoded before controls are dropped: NUL and U+0001 vanish from the title
    // and \t becomes a blank, giving "Title 2".
    ASSERT_TRUE(lists::ReadList(
        "{\"observingLists\": {\"a\": {\"name\": \"T\\u0000i\\u0001tle\\t2\", \"objects\": "
        "[{\"name\": \"M\\u001b[2J31\", \"ra\": \"1h\", \"dec\": \"2\"}]}}}",
        "c.json", read, err))
        << err;
    ASSERT_EQ(read.lists.size(), 1u);
    EXPECT_EQ(read.lists[0].title, "Title 2");
    EXPECT_EQ(Labels(read), std::vector<std::string>{"M[2J31"});

    std::vector<sOptionSts> pts(1);
    // ESC and BEL go; the printable "]2J" stays.
    pts[0].name = "na\x01me\x1B]2J\x07";
    EXPECT_EQ(lists::WriteCsv(pts), "Name,RA,Dec\r\nname]2J,00:00:00,+00:00:00\r\n");
    EXPECT_EQ(lists::WriteText(pts), "name]2J\r\n");
    // The .skylist writer, even with no catalogues to search, leaves no ESC byte.
    EXPECT_EQ(lists::WriteSkyList(pts, nullptr, nullptr).find('\x1B'), std::string::npos);
}

// CSV label cells a spreadsheet would run as formulas get a leading "'";
// the RA and Dec cells never do; reading the CSV back takes one "'" off, so
// CSV -> import -> CSV gives the same file.
TEST(ListFormats, CsvLabelCellsAreGuardedAndReadBack)
{
    // Names starting with =, +, - or @ get one leading quote, and so do '=z and ''=w, whose quotes
    // are followed by such a character; 'plain, a=b and plain are written as they are, and reading
    // takes off only the quote writing added.
    const std::vector<std::string> names = {"=1+2", "+x", "-y", "@SUM(A1)", "'=z", "'plain",
                                            "plain", "a=b", "''=w"};
    std::vector<sOptionSts> pts(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        pts[i].name = names[i];
        // Distinct positions for each row: 0.1 rad of RA is 00:22:55 and -0.05 rad of Dec is
        // -02:51:53.
        pts[i].ra = 0.1 * static_cast<double>(i + 1);
        pts[i].dec = -0.05 * static_cast<double>(i + 1);
    }
    const std::string csv = lists::WriteCsv(pts);
    // The first two data rows show the quote on each label and none on the negative Dec cell.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", 40)),
              "Name,RA,Dec\r\n'=1+2,00:22:55,-02:51:53\r\n'+x,00:45:50,-05:43:46");
    EXPECT_NE(csv.find("\r\n''=z,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n'plain,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\na=b,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n'''=w,"), std::string::npos) << csv;

    lists::sRead read;
    std::string err;
    ASSERT_TRUE(lists::ReadList(csv, "back.csv", read, err)) << err;
    EXPECT_EQ(Labels(read), names);
    std::vector<lists::sPoint> back;
    for (const lists::sRow& r : read.lists.at(0).rows) {
        ASSERT_TRUE(r.hasPos) << r.label;
        back.push_back({r.label, r.ra, r.dec, ""});
    }
    // The rows read back go through sOptionSts again and must give the identical CSV.
    std::vector<sOptionSts> again(back.size());
    for (std::size_t i = 0; i < back.size(); ++i)
        again[i] = {0, 0, 0, 0, back[i].ra, back[i].dec, 0, back[i].label, 0, 0, 0, ""};
    EXPECT_EQ(lists::WriteCsv(again), csv);
}

// A .skylist object's catalogue numbers beyond the first 16 are ignored and
// counted; a file asking for more than 50,000 look-ups is refused.
TEST(ListFormats, SkyListCatalogueNumbersAreCapped)
{
    // Builds one .skylist object with the given count of catalogue numbers, "X 0" upward, and an
    // optional common name.
    auto object = [](int numbers, bool common) {
        std::string t = "SkyObject=BeginObject\r\n";
        if (common)
            t += "\tCommonName=Thing\r\n";
        for (int i = 0; i < numbers; ++i)
            t += "\tCatalogNumber=X " + std::to_string(i) + "\r\n";
        return t + "EndObject=SkyObject\r\n";
    };
    const std::string head = "SkySafariObservingListVersion=3.0\r\n";
    lists::sRead read;
    std::string err;
    // 20 numbers keep 16 and drop 4, 17 keep 16 and drop 1, so the note counts 5; 16 numbers lose
    // none.
    ASSERT_TRUE(lists::ReadList(head + object(20, true) + object(17, false) + object(16, false),
                                "c.skylist", read, err))
        << err;
    const auto& rows = read.lists.at(0).rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].lookups.size(), 17u); // 16 numbers and the common name
    EXPECT_EQ(rows[0].lookups.at(15), "X 15");
    EXPECT_EQ(rows[1].lookups.size(), 16u);
    EXPECT_EQ(rows[2].lookups.size(), 16u);
    EXPECT_TRUE(HasNote(read, "5 catalogue numbers beyond the first 16 of an object ignored"));

    // 3,125 objects of 16 numbers: exactly 50,000 look-ups, read
    std::string many = head;
    for (int i = 0; i < 3125; ++i)
        many += object(16, false);
    ASSERT_TRUE(lists::ReadList(many, "m.skylist", read, err)) << err;
    EXPECT_FALSE(HasNote(read, "ignored"));
    // one more look-up: refused
    EXPECT_FALSE(lists::ReadList(many + object(0, true), "m.skylist", read, err));
    EXPECT_NE(err.find("too many catalogue numbers"), std::string::npos) << err;
}

// How the bytes are read: by default valid UTF-8 as UTF-8 and anything else
// as Shift-JIS, with a note when a Shift-JIS label looks like misread Latin-1
// (a kanji beside Latin letters and no kana); or one encoding throughout.
TEST(ListFormats, EncodingsAndTheShiftJisNote)
{
    using E = lists::Encoding;
    // Raw bytes, the encoding asked for, the UTF-8 label expected and whether the Shift-JIS note
    // must appear.
    const struct {
        std::string bytes;
        E encoding;
        std::string label; // UTF-8
        bool note;
    } cases[] = {
        {"N\xE9" "buleuse\r\n", E::Auto, "N\xE9\xA5\x95" "uleuse", true},
        {"N\xE9" "buleuse\r\n", E::Latin1, "N\xC3\xA9" "buleuse", false},
        {"N\xE9" "buleuse\r\n", E::ShiftJis, "N\xE9\xA5\x95" "uleuse", false},
        {"N\xC3\xA9" "buleuse\r\n", E::Auto, "N\xC3\xA9" "buleuse", false},
        {"N\xC3\xA9" "buleuse\r\n", E::Utf8, "N\xC3\xA9" "buleuse", false},
        // Japanese: kanji with kana, kanji alone, kana beside Latin letters
        {"\x96\x6B\x82\xCC\x90\xAF\r\n", E::Auto, "\xE5\x8C\x97\xE3\x81\xAE\xE6\x98\x9F", false},
        {"\x96\x6B\x90\xAF\r\n", E::Auto, "\xE5\x8C\x97\xE6\x98\x9F", false},
        {"M42\x83\x41\r\n", E::Auto, "M42\xE3\x82\xA2", false},
    };
    // In Auto, a line that is not valid UTF-8 is read as Shift-JIS, and only the first case, which
    // looks like misread Latin-1, draws the note; naming an encoding never adds it.
    for (const auto& c : cases) {
        lists::sRead read;
        std::string err;
        ASSERT_TRUE(lists::ReadList(c.bytes, "e.txt", read, err, c.encoding)) << c.bytes << err;
        EXPECT_EQ(Labels(read), std::vector<std::string>{c.label}) << c.bytes;
        EXPECT_EQ(HasNote(read, kShiftJisNote), c.note) << c.bytes;
    }
    lists::sRead read;
    std::string err;
    // Asking for UTF-8 refuses bytes that are not valid UTF-8 rather than falling back to
    // Shift-JIS.
    EXPECT_FALSE(lists::ReadList("N\xE9" "buleuse\r\n", "e.txt", read, err, E::Utf8));
    EXPECT_NE(err.find("not valid UTF-8"), std::string::npos) << err;
}
