#pragma once
// The star catalogue Star.dat (16-byte records, read whole into memory once)
// and the built-in table of 37 named stars.
#include <cstdint>
#include <string>

#include "platform/files.h"

// One star record, decoded from the file:
//   0 int16 flam, 2 uint16 bayer, 4 float ra, 8 float dec (radians, J2000.0),
//   12 int16 mag (x100, >= 9990 = none), 14 uint8 cons, 15 uint8 spect.
struct sCatStar {
    std::int16_t flam = 0;    // Flamsteed number, 0 = none
    std::uint16_t bayer = 0;  // Greek letter number x 100 + superscript, 0 = none
    float ra = 0.0f;
    float dec = 0.0f;
    std::int16_t mag = 0;
    std::uint8_t cons = 0;    // 1..88, 89 = Serpens Cauda
    std::uint8_t spect = 0;   // 1 M, 2 K, 3 G, 4 F, 5 A, 6 B, 7 O, 8 other
};

class TStar {
public:
    static constexpr int kRecordSize = 16;
    static constexpr int kNamed = 37;
    // Far above the shipped catalogue (about 118,000 records); a larger file
    // uses the first kMaxRecords.
    static constexpr int kMaxRecords = 2000000;

    // Reads the file. A missing, unreadable or empty file gives an empty
    // catalogue: count 0, maxMag -9999, every named star unresolved. A
    // trailing partial record is ignored.
    explicit TStar(const char* path);
    TStar(const TStar&) = delete;
    TStar& operator=(const TStar&) = delete;

    // True when the file held more than kMaxRecords records.
    bool Truncated() const { return file_.Truncated(); }

    // Record i read field by field from the file image; an all-zero record when
    // i lies outside 0..count-1.
    sCatStar Record(int i) const;

    // Bayer designation of `code` in table `type` (1 Shift-JIS Greek, 2 the
    // Latin letters the "Symbol" font shows as Greek, 3 English names) into
    // dst (at least 12 bytes). Empty for code 0 and for letter numbers or
    // types outside the tables.
    void GetBayer(int type, unsigned short code, char* dst) const;
    // Name of a named star given its record's cons, flam and bayer; first
    // matching row; empty when none.
    std::string GetNameJpn(int consNo, int flamNo, int bayerCode) const;
    std::string GetNameSci(int consNo, int flamNo, int bayerCode) const;
    // "M" "K" "G" "F" "A" "B" "O" for 1..7, empty otherwise.
    std::string GetSpectName(int spectCode) const;

    // The faintest magnitude (x100) below 9990 in the file, -9999 if none.
    std::int16_t maxMag = -9999;

    // Named stars, parallel arrays. index is -1 (and ra, dec 0) when no
    // record matches the row.
    int namedCount = kNamed;
    std::uint8_t cons[kNamed];
    int index[kNamed];
    std::uint16_t bayer[kNamed];
    std::int16_t flam[kNamed];
    float ra[kNamed];
    float dec[kNamed];
    char nameJpn[kNamed][20];
    char nameSci[kNamed][20];

    int count = 0;  // number of records

private:
    int FindRow(int consNo, int flamNo, int bayerCode) const;

    plat::FileImage file_;
};
