#pragma once
// The deep-sky catalogue Unsta.dat (28-byte records, read in place from a
// read-only mapping), the popular-name table and the nebula outlines.
#include <cstdint>
#include <string>

#include "platform/files.h"

// One deep-sky record, decoded from the file:
//   0 uint16 num, 4 float ra, 8 float dec (radians, J2000.0), 12 int16 mag
//   (x100, below 1 = none), 16 float major, 20 float minor (radians, 0 =
//   unknown), 24 uint8 pa (degrees, 0 = none), 26 uint8 cons, 27 uint8 type.
// Bytes 2-3, 14-15 and 25 are not read.
struct sCatNebula {
    std::uint16_t num = 0;  // NGC n, 10000 + IC n, 20000.. special objects
    float ra = 0.0f;
    float dec = 0.0f;
    std::int16_t mag = 0;
    float major = 0.0f;
    float minor = 0.0f;
    std::uint8_t pa = 0;
    std::uint8_t cons = 0;
    std::uint8_t type = 0;  // 1 Gx, 2 OC, 3 Gb, 4 Nb, 5 Pl, 6 CN, 7 DN
};

// A row of the popular-name table.
struct sNebulaName {
    std::uint16_t num;
    char label[7];     // "M31", "LMC", "MEL111" or empty
    char nameJpn[25];  // Shift-JIS
    char nameSci[30];
};

// An outline descriptor: point lists of `count` pairs (ra, dec) in radians
// (a pair (10, 10) separates polygons) followed by a pair with ra 0.
// kind 1 bright nebula, 2 Magellanic cloud, 3 dark nebula.
struct sNebulaOutline {
    int number;
    int count;
    const double* ra;
    const double* dec;
    int kind;
};

class TNebula {
public:
    static constexpr int kRecordSize = 28;
    static constexpr int kMaxRecords = 15000;
    static constexpr int kNameRows = 139;     // rows 0..138; row 139 ends the table
    static constexpr int kNameEnd = 65000;
    static constexpr int kRecordOfSize = 235;
    static constexpr int kOutlineSlots = 24;  // descriptors 1..24

    // Reads the file whole. A missing, unreadable or empty file gives an empty
    // catalogue; a file of more than 15000 records uses the first 15000; a
    // trailing partial record is ignored.
    explicit TNebula(const char* path);
    TNebula(const TNebula&) = delete;
    TNebula& operator=(const TNebula&) = delete;

    // True when the file held more than kMaxRecords records.
    bool Truncated() const { return file_.Truncated() && file_.Size() / kRecordSize >= kMaxRecords; }

    // Record i read field by field from the file image; an all-zero record when
    // i lies outside 0..count-1.
    sCatNebula Record(int i) const;

    // The label of the record's popular-name row into dst (at least 7
    // bytes); true when it is not empty.
    bool GetMessier(int record, char* dst) const;
    std::string GetMessier(int record) const;
    // True when the record's label is a Messier designation ("M1".."M110"),
    // not another catalogue's ("LMC", "MEL111").
    bool IsMessier(int record) const { return IsMessierLabel(GetMessier(record)); }
    static bool IsMessierLabel(const std::string& label);
    // Japanese name (language 0) or English name (otherwise); empty when the
    // record has no row.
    std::string GetName(int record, int language) const;
    // "NGC n", "IC n" or, for special objects, the label.
    std::string GetCatalogNo(int record) const;

    sNebulaName names[kNameRows + 1];
    int nameIndex[kMaxRecords];        // popular-name row of each record, 0 = none
    int outlineIndex[kMaxRecords];     // outline descriptor of each record, 0 = none
    int recordOf[kRecordOfSize];       // record of each popular-name row, -1 = none
    sNebulaOutline outline[kOutlineSlots + 1];  // 1..24; entry 0 unused
    int count = 0;

private:
    int RowOf(int record) const;

    plat::FileImage file_;
};
