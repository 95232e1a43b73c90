#pragma once
// The 88 constellations (Serpens in two entries, 74 Caput and 89 Cauda) with
// their names, Japanese sort order and label positions, and the figure
// segments. Everything is built in; the constructor copies the tables.
#include <string>

#include "catalog/catalog_tables.h"

class TConstellation {
public:
    static constexpr int kEntries = 90;  // 0 empty, 1..89

    TConstellation();

    // Names with "(Caput)"/"(Cauda)" (Japanese: "(頭部)"/"(尾部)" in
    // Shift-JIS) after entries 74 and 89; empty outside 0..89.
    std::string GetNameJpnA(int i) const;
    std::string GetNameSciA(int i) const;
    // The same texts in a 20-byte buffer of the object, one per language,
    // valid until the next call of the same method.
    const char* GetNameJpnC(int i);
    const char* GetNameSciC(int i);
    // Position in Japanese syllabary order (1..89); 0 outside 1..89.
    int GetJOrder(int i) const;
    // Right ascension in radians of an integer hhmm.
    double tim2deg(int hhmm) const;

    char abbr[kEntries][4];
    char nameJpn[kEntries][20];  // Shift-JIS
    char nameSci[kEntries][20];  // words run together: "CanisMajor"
    int jorder[kEntries];
    double labelRa[kEntries];
    double labelDec[kEntries];
    double line[kConsLineCount][4];  // ra1, dec1, ra2, dec2 (radians, J2000.0)
    int lineCount = kConsLineCount;

private:
    char bufJpn_[20] = {};
    char bufSci_[20] = {};
};
