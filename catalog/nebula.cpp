/*
 * Holds the deep-sky catalogue: fixed-size records read from a file, each tied to a row of a
 * built-in table of Messier labels and popular names (Japanese in Shift-JIS, and English) and to a
 * built-in outline. The constructor copies the table and the outlines, opens the file, then links
 * each record's catalogue number to its first matching row and outline slot, keeping the links
 * both ways (nameIndex, recordOf, outlineIndex). Record decodes one record from the file's bytes
 * on demand, and the name getters go through it and the row links. Any record out of range or
 * without a row gives empty text. A catalogue number also says its catalogue: under 10000 it is
 * NGC, 10000..19999 is IC, and 20000 and above is the program's own, named only by its row label.
 */
#include "catalog/nebula.h"

#include <cstdio>
#include <cstring>

#include "catalog/catalog_tables.h"
#include "catalog/record_io.h"

namespace {

// One popular-name row. num is coded as GetCatalogNo reads it (224 is NGC224, 14725 is IC4725,
// 20000 and above is named by label). label may be empty. nameJpn holds Shift-JIS bytes, and
// nameSci holds the English name.
struct NameRow {
    int num;
    const char* label;
    const char* nameJpn;  // Shift-JIS
    const char* nameSci;
};

// Row 0 is empty, rows 1..110 are M1..M110, the row numbered 65000 ends it.
const NameRow kPopularNames[TNebula::kNameRows + 1] = {
    {0, "", "", ""}, // 0
    {1952, "M1", "\x82\xA9\x82\xC9\x90\xAF\x89\x5F", "Crab nebula"}, // 1 かに星雲
    {7089, "M2", "", ""}, // 2
    {5272, "M3", "", ""}, // 3
    {6121, "M4", "", ""}, // 4
    {5904, "M5", "", ""}, // 5
    {6405, "M6", "", "Butterfly cluster"}, // 6
    {6475, "M7", "", "Ptolemy's cluster"}, // 7
    {6523, "M8", "\x8A\xB1\x8A\x83\x90\xAF\x89\x5F", "Lagoon nebula"}, // 8 干潟星雲
    {6333, "M9", "", ""}, // 9
    {6254, "M10", "", ""}, // 10
    {6705, "M11", "", "Wild duck cluster"}, // 11
    {6218, "M12", "", ""}, // 12
    {6205, "M13", "", ""}, // 13
    {6402, "M14", "", ""}, // 14
    {7078, "M15", "", ""}, // 15
    {6611, "M16", "\x82\xED\x82\xB5\x90\xAF\x89\x5F", "Eagle nebula"}, // 16 わし星雲
    {6618, "M17", "\x83\x49\x83\x81\x83\x4B\x90\xAF\x89\x5F", "Omega nebula"}, // 17 オメガ星雲
    {6613, "M18", "", ""}, // 18
    {6273, "M19", "", ""}, // 19
    {6514, "M20", "\x8E\x4F\x97\xF4\x90\xAF\x89\x5F", "Trifid nebula"}, // 20 三裂星雲
    {6531, "M21", "", ""}, // 21
    {6656, "M22", "", ""}, // 22
    {6494, "M23", "", ""}, // 23
    {6603, "M24", "\x83\x58\x83\x5E\x81\x5B\x83\x4E\x83\x89\x83\x45\x83\x68", "Starcloud"}, // 24 スタークラウド
    {14725, "M25", "", ""}, // 25
    {6694, "M26", "", ""}, // 26
    {6853, "M27", "\x82\xA0\x82\xEA\x82\xA2\x90\xAF\x89\x5F", "Dumbbell nebula"}, // 27 あれい星雲
    {6626, "M28", "", ""}, // 28
    {6913, "M29", "", ""}, // 29
    {7099, "M30", "", ""}, // 30
    {224, "M31", "\x83\x41\x83\x93\x83\x68\x83\x8D\x83\x81\x83\x5F\x91\xE5\x90\xAF\x89\x5F", "Andromeda galaxy"}, // 31 アンドロメダ大星雲
    {221, "M32", "", ""}, // 32
    {598, "M33", "", ""}, // 33
    {1039, "M34", "", ""}, // 34
    {2168, "M35", "", ""}, // 35
    {1960, "M36", "", ""}, // 36
    {2099, "M37", "", ""}, // 37
    {1912, "M38", "", ""}, // 38
    {7092, "M39", "", ""}, // 39
    {20001, "M40", "\x53\x74\x61\x72", "Star"}, // 40 Star
    {2287, "M41", "", ""}, // 41
    {1976, "M42", "\x83\x49\x83\x8A\x83\x49\x83\x93\x91\xE5\x90\xAF\x89\x5F", "Great Orion nebula"}, // 42 オリオン大星雲
    {1982, "M43", "", ""}, // 43
    {2632, "M44", "\x83\x76\x83\x8C\x83\x5A\x83\x79\x90\xAF\x92\x63", "Praesepe"}, // 44 プレセペ星団
    {20002, "M45", "\x83\x76\x83\x8C\x83\x41\x83\x66\x83\x58\x90\xAF\x92\x63", "Pleiades"}, // 45 プレアデス星団
    {2437, "M46", "", ""}, // 46
    {2422, "M47", "", ""}, // 47
    {2548, "M48", "", ""}, // 48
    {4472, "M49", "", ""}, // 49
    {2323, "M50", "", ""}, // 50
    {5194, "M51", "\x8E\x71\x8E\x9D\x82\xBF\x90\xAF\x89\x5F", "Whirlpool galaxy"}, // 51 子持ち星雲
    {7654, "M52", "", ""}, // 52
    {5024, "M53", "", ""}, // 53
    {6715, "M54", "", ""}, // 54
    {6809, "M55", "", ""}, // 55
    {6779, "M56", "", ""}, // 56
    {6720, "M57", "\x83\x68\x81\x5B\x83\x69\x83\x63\x90\xAF\x89\x5F", "Ring nebula"}, // 57 ドーナツ星雲
    {4579, "M58", "", ""}, // 58
    {4621, "M59", "", ""}, // 59
    {4649, "M60", "", ""}, // 60
    {4303, "M61", "", ""}, // 61
    {6266, "M62", "", ""}, // 62
    {5055, "M63", "\x82\xD0\x82\xDC\x82\xED\x82\xE8\x8B\xE2\x89\xCD", "Sunflower galaxy"}, // 63 ひまわり銀河
    {4826, "M64", "\x8D\x95\x8A\xE1\x8B\xE2\x89\xCD", "Blackeye galaxy"}, // 64 黒眼銀河
    {3623, "M65", "", ""}, // 65
    {3627, "M66", "", ""}, // 66
    {2682, "M67", "", ""}, // 67
    {4590, "M68", "", ""}, // 68
    {6637, "M69", "", ""}, // 69
    {6681, "M70", "", ""}, // 70
    {6838, "M71", "", ""}, // 71
    {6981, "M72", "", ""}, // 72
    {6994, "M73", "", ""}, // 73
    {628, "M74", "", ""}, // 74
    {6864, "M75", "", ""}, // 75
    {650, "M76", "\x8F\xAC\x82\xA0\x82\xEA\x82\xA2\x90\xAF\x89\x5F", "Little Dumbbell nebula"}, // 76 小あれい星雲
    {1068, "M77", "", ""}, // 77
    {2068, "M78", "", ""}, // 78
    {1904, "M79", "", ""}, // 79
    {6093, "M80", "", ""}, // 80
    {3031, "M81", "", "Bode's galaxy"}, // 81
    {3034, "M82", "", "Cigar galaxy"}, // 82
    {5236, "M83", "", ""}, // 83
    {4374, "M84", "", ""}, // 84
    {4382, "M85", "", ""}, // 85
    {4406, "M86", "", ""}, // 86
    {4486, "M87", "", ""}, // 87
    {4501, "M88", "", ""}, // 88
    {4552, "M89", "", ""}, // 89
    {4569, "M90", "", ""}, // 90
    {4571, "M91", "\x4D\x35\x38\x81\x48", "M58?"}, // 91 M58？
    {6341, "M92", "", ""}, // 92
    {2447, "M93", "", ""}, // 93
    {4736, "M94", "", ""}, // 94
    {3351, "M95", "", ""}, // 95
    {3368, "M96", "", ""}, // 96
    {3587, "M97", "\x82\xD3\x82\xAD\x82\xEB\x82\xA4\x90\xAF\x89\x5F", "Owl nebula"}, // 97 ふくろう星雲
    {4192, "M98", "", ""}, // 98
    {4254, "M99", "", ""}, // 99
    {4321, "M100", "", ""}, // 100
    {5457, "M101", "\x89\xF1\x93\x5D\x89\xD4\x89\xCE\x90\xAF\x89\x5F", "Pinwheel galaxy"}, // 101 回転花火星雲
    {5866, "M102", "\x4D\x31\x30\x31\x81\x48", "M101?"}, // 102 M101？
    {581, "M103", "", ""}, // 103
    {4594, "M104", "\x83\x5C\x83\x93\x83\x75\x83\x8C\x83\x8D\x90\xAF\x89\x5F", "Sombrero galaxy"}, // 104 ソンブレロ星雲
    {3379, "M105", "", ""}, // 105
    {4258, "M106", "", ""}, // 106
    {6171, "M107", "", ""}, // 107
    {3556, "M108", "", ""}, // 108
    {3992, "M109", "", ""}, // 109
    {205, "M110", "\x4D\x31\x31\x30\x28\x96\xA2\x8C\xF6\x94\x46\x29", "M110(unofficial)"}, // 110 M110(未公認)
    {7000, "", "\x96\x6B\x83\x41\x83\x81\x83\x8A\x83\x4A\x90\xAF\x89\x5F", "NorthAmerica nebula"}, // 111 北アメリカ星雲
    {2237, "", "\x83\x6F\x83\x89\x90\xAF\x89\x5F", "Rosette nebula"}, // 112 バラ星雲
    {869, "", "\x93\xF1\x8F\x64\x90\xAF\x92\x63\x28\x68\x29", "h Per"}, // 113 二重星団(h)
    {884, "", "\x93\xF1\x8F\x64\x90\xAF\x92\x63\x28\x83\xD4\x29", "x(chi) Per"}, // 114 二重星団(χ)
    {1499, "", "\x83\x4A\x83\x8A\x83\x74\x83\x48\x83\x8B\x83\x6A\x83\x41\x90\xAF\x89\x5F", "California nebula"}, // 115 カリフォルニア星雲
    {10349, "", "\x83\x81\x83\x8D\x81\x5B\x83\x79", "Merope"}, // 116 メローペ
    {2070, "", "\x83\x5E\x83\x89\x83\x93\x83\x60\x83\x85\x83\x89\x90\xAF\x89\x5F", "Tarantula nebula"}, // 117 タランチュラ星雲
    {2261, "", "\x83\x6E\x83\x62\x83\x75\x83\x8B\x95\xCF\x8C\xF5\x90\xAF\x89\x5F", "Hubble's var nebula"}, // 118 ハッブル変光星雲
    {2264, "", "\x83\x52\x81\x5B\x83\x93\x90\xAF\x89\x5F", "Conus nebula"}, // 119 コーン星雲
    {6960, "", "\x96\xD4\x8F\xF3\x90\xAF\x89\x5F", "Veil nebula"}, // 120 網状星雲
    {15067, "", "\x83\x79\x83\x8A\x83\x4A\x83\x93\x90\xAF\x89\x5F", "Pelican nebula"}, // 121 ペリカン星雲
    {6992, "", "\x96\xD4\x8F\xF3\x90\xAF\x89\x5F", "Veil nebula"}, // 122 網状星雲
    {15146, "", "\x82\xDC\x82\xE4\x90\xAF\x89\x5F", "Cocoon mebula"}, // 123 まゆ星雲
    {10434, "", "\x94\x6E\x93\xAA\x90\xAF\x89\x5F", "Horsehead Nebula"}, // 124 馬頭星雲
    {3372, "", "\x83\x4A\x83\x8A\x81\x5B\x83\x69\x90\xAF\x89\x5F", "Eta Carinae nebula"}, // 125 カリーナ星雲
    {5139, "", "\x83\x49\x83\x81\x83\x4B\x28\x83\xD6\x29\x90\xAF\x92\x63", "Omega Centauri"}, // 126 オメガ(ω)星団
    {3242, "", "\x96\xD8\x90\xAF\x8F\xF3\x90\xAF\x89\x5F", "Ghost of Jupiter"}, // 127 木星状星雲
    {6543, "", "\x83\x4C\x83\x83\x83\x62\x83\x63\x83\x41\x83\x43\x90\xAF\x89\x5F", "Cat's eye nebula"}, // 128 キャッツアイ星雲
    {14606, "", "", "Antares"}, // 129
    {6302, "", "", "Bug nebula"}, // 130
    {20000, "LMC", "\x91\xE5\x83\x7D\x83\x5B\x83\x89\x83\x93\x89\x5F", "Large Magellanic Cloud"}, // 131 大マゼラン雲
    {292, "", "\x8F\xAC\x83\x7D\x83\x5B\x83\x89\x83\x93\x89\x5F", "Small Magellanic Cloud"}, // 132 小マゼラン雲
    {20003, "MEL25", "\x83\x71\x83\x41\x83\x66\x83\x58", "Hyades"}, // 133 ヒアデス
    {20004, "MEL111", "\x82\xA9\x82\xDD\x82\xCC\x82\xAF\x8D\xC0", "ComaBerenices"}, // 134 かみのけ座
    {20005, "", "\x4D\x33\x38\x8B\xDF\x97\xD7", "Near M38"}, // 135 M38近隣
    {20006, "", "\x83\x52\x81\x5B\x83\x8B\x83\x54\x83\x62\x83\x4E", "Coalsack"}, // 136 コールサック
    {20007, "", "\x83\x52\x81\x5B\x83\x8B\x83\x54\x83\x62\x83\x4E\x8B\xDF\x97\xD7", "Near Coalsack"}, // 137 コールサック近隣
    {20008, "", "\x83\x52\x81\x5B\x83\x93\x90\xAF\x89\x5F\x8B\xDF\x97\xD7", "Near Conus nebula"}, // 138 コーン星雲近隣
    {65000, "", "", ""},
};

} // namespace

// Builds the tables even when no file can be read, so every getter still answers (with empty text)
// for a null path or a failed open.
TNebula::TNebula(const char* path)
{
    // Each field is copied with snprintf, so a text longer than its fixed buffer is cut and still
    // ends with a terminator. The end row's number 65000 still fits the 16-bit field.
    for (int r = 0; r <= kNameRows; ++r) {
        names[r].num = static_cast<std::uint16_t>(kPopularNames[r].num);
        std::snprintf(names[r].label, sizeof names[r].label, "%s", kPopularNames[r].label);
        std::snprintf(names[r].nameJpn, sizeof names[r].nameJpn, "%s", kPopularNames[r].nameJpn);
        std::snprintf(names[r].nameSci, sizeof names[r].nameSci, "%s", kPopularNames[r].nameSci);
    }
    // Zero in nameIndex means row 0, the empty row, so records with no popular name fall through
    // to empty labels and names. Zero in outlineIndex means slot 0, the empty outline.
    std::memset(nameIndex, 0, sizeof nameIndex);
    std::memset(outlineIndex, 0, sizeof outlineIndex);
    // -1 marks a row whose number no record carries.
    for (int& r : recordOf)
        r = -1;
    outline[0] = sNebulaOutline{0, 0, nullptr, nullptr, 0};
    // Slot 0 stays empty, and slots 1..kOutlineSlots take kOutlines[0..kOutlineSlots-1]. A slot's
    // point count is the number of RA values before the first 0.0 in its list.
    for (int k = 1; k <= kOutlineSlots; ++k) {
        const sOutlineData& d = ::kOutlines[k - 1];
        int n = 0;
        while (d.ra[n] != 0.0)
            ++n;
        outline[k] = sNebulaOutline{d.number, n, d.ra, d.dec, d.kind};
    }

    // Open is given the largest size kMaxRecords records can take. On a null path or a failed
    // open, no record is read.
    if (path == nullptr || !file_.Open(path, static_cast<std::size_t>(kMaxRecords) * kRecordSize))
        return;
    // Integer division drops a trailing partial record. A file with more than kMaxRecords whole
    // records is read only up to kMaxRecords.
    const std::size_t records = file_.Size() / kRecordSize;
    count = records > static_cast<std::size_t>(kMaxRecords) ? kMaxRecords
                                                            : static_cast<int>(records);
    for (int i = 0; i < count; ++i) {
        const int num = Record(i).num;
        // Linear search that stops at the end row. The first row carrying the number wins, so a
        // number in two rows links only to the earlier one.
        for (int r = 0; r <= kNameRows && names[r].num != kNameEnd; ++r) {
            if (names[r].num == num) {
                nameIndex[i] = r;
                recordOf[r] = i;  // a number in several records keeps the last
                break;
            }
        }
        // The first outline slot with the record's number wins.
        for (int k = 1; k <= kOutlineSlots; ++k) {
            if (outline[k].number == num) {
                outlineIndex[i] = k;
                break;
            }
        }
    }
}

// Decodes record i from the mapped bytes at offset i * kRecordSize. Fields are read at fixed
// offsets: number at 0, RA at 4, Dec at 8, magnitude at 12, axes at 16 and 20, position angle at
// 24, constellation at 26, type at 27. Any i outside 0..count-1 gives a default-constructed
// sCatNebula.
sCatNebula TNebula::Record(int i) const
{
    sCatNebula s;
    if (i < 0 || i >= count)
        return s;
    const std::uint8_t* p = file_.Data() + static_cast<std::size_t>(i) * kRecordSize;
    s.num = catio::U16(p);
    s.ra = catio::F32(p + 4);
    s.dec = catio::F32(p + 8);
    s.mag = catio::S16(p + 12);
    s.major = catio::F32(p + 16);
    s.minor = catio::F32(p + 20);
    s.pa = p[24];
    s.cons = p[26];
    s.type = p[27];
    return s;
}

// Row of the popular-name table for a record. An out-of-range record gives 0, the empty row, so
// callers can index names[] with the result without checking it.
int TNebula::RowOf(int record) const
{
    if (record < 0 || record >= count)
        return 0;
    return nameIndex[record];
}

// Copies the record's row label into dst, which must hold at least sizeof names[0].label bytes.
// Returns false when the label is empty, which is the case for unnamed and out-of-range records
// and for rows such as 111 that carry a name but no label.
bool TNebula::GetMessier(int record, char* dst) const
{
    if (dst == nullptr)
        return false;
    std::snprintf(dst, sizeof names[0].label, "%s", names[RowOf(record)].label);
    return dst[0] != '\0';
}

std::string TNebula::GetMessier(int record) const
{
    return names[RowOf(record)].label;
}

// True for "M" followed by one or more digits only. "M31" passes, while "M", "MEL25" and "M58?" do
// not.
bool TNebula::IsMessierLabel(const std::string& label)
{
    return label.size() >= 2 && label[0] == 'M' && label.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Language 0 gives the Shift-JIS name, and any other value gives the English one. Row 0 gives
// empty text for either.
std::string TNebula::GetName(int record, int language) const
{
    const int r = RowOf(record);
    if (r == 0)
        return std::string();
    return language == 0 ? names[r].nameJpn : names[r].nameSci;
}

// Gives text built from the number. Record 224 gives "NGC224", and 14725 gives "IC4725". At 20000
// and above it gives the row label: 20000 gives "LMC" and 20001 gives "M40", but 20005, whose
// label is empty, gives empty text.
std::string TNebula::GetCatalogNo(int record) const
{
    const int num = Record(record).num;
    if (record < 0 || record >= count)
        return std::string();
    char buf[16];
    if (num < 10000)
        std::snprintf(buf, sizeof buf, "NGC%d", num);
    else if (num < 20000)
        std::snprintf(buf, sizeof buf, "IC%d", num - 10000);
    else
        return GetMessier(record);
    return buf;
}
