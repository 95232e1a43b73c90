/*
 * Builds the constellation tables from one built-in row per entry and answers name and sort-order
 * lookups. The constructor copies each row's strings into the object's fixed-size arrays, turns
 * the label position from hhmm and whole degrees into radians, and copies the figure segments from
 * kConsLines. The name getters read those arrays and add a part suffix to the two Serpens entries.
 * The C-string variants copy the result into one reused buffer per language, so a second call
 * overwrites the text the first returned. Indices outside 0..89 give empty text or 0.
 */
#include "catalog/constellation.h"
#include "platform/constants.h"

#include <cstdio>
#include <cstring>

namespace {

// One built-in row. The constructor copies every field into the member arrays at the same
// position, so row i describes entry i.
struct ConsRow {
    const char* abbr;
    const char* nameJpn;  // Shift-JIS
    const char* nameSci;
    // Hours times 100 plus minutes, as read by tim2deg: 1945 is 19 h 45 min. Minutes over 59 are
    // not checked anywhere.
    int labelHhmm;        // label right ascension as hhmm
    int labelDeg;         // label declination in whole degrees
    // Copied into jorder unchanged; the empty row 0 carries 0.
    int jorder;
};

// Indexed by entry number. Row 0 is the empty entry. Rows 74 and 89 share abbreviation and both
// names and differ only in label position and order value, which is why the name getters add a
// part suffix.
const ConsRow kConsRows[TConstellation::kEntries] = {
    {"", "", "", 0, 0, 0},
    {"And", "\x83\x41\x83\x93\x83\x68\x83\x8D\x83\x81\x83\x5F", "Andromeda", 100, 37, 1}, // 1 アンドロメダ
    {"Ant", "\x83\x7C\x83\x93\x83\x76", "Antlia", 1008, -33, 72}, // 2 ポンプ
    {"Aps", "\x82\xD3\x82\xA4\x82\xBF\x82\xE5\x82\xA4", "Apus", 1700, -74, 61}, // 3 ふうちょう
    {"Aql", "\x82\xED\x82\xB5", "Aquila", 1940, 3, 89}, // 4 わし
    {"Aqr", "\x82\xDD\x82\xB8\x82\xAA\x82\xDF", "Aquarius", 2230, -16, 73}, // 5 みずがめ
    {"Ara", "\x82\xB3\x82\xA2\x82\xBE\x82\xF1", "Ara", 1750, -48, 42}, // 6 さいだん
    {"Ari", "\x82\xA8\x82\xD0\x82\xC2\x82\xB6", "Aries", 240, 24, 16}, // 7 おひつじ
    {"Aur", "\x82\xAC\x82\xE5\x82\xB5\x82\xE1", "Auriga", 535, 43, 27}, // 8 ぎょしゃ
    {"Boo", "\x82\xA4\x82\xB5\x82\xA9\x82\xA2", "Bootes", 1445, 35, 8}, // 9 うしかい
    {"Cae", "\x82\xBF\x82\xE5\x82\xA4\x82\xB1\x82\xAD\x82\xAE", "Caelum", 435, -43, 48}, // 10 ちょうこくぐ
    {"Cam", "\x82\xAB\x82\xE8\x82\xF1", "Camelopardalis", 530, 68, 28}, // 11 きりん
    {"Cap", "\x82\xE2\x82\xAC", "Capricornus", 2050, -23, 80}, // 12 やぎ
    {"Car", "\x82\xE8\x82\xE3\x82\xA4\x82\xB1\x82\xC2", "Carina", 730, -57, 84}, // 13 りゅうこつ
    {"Cas", "\x83\x4A\x83\x56\x83\x49\x83\x79\x83\x41", "Cassiopeia", 29, 55, 19}, // 14 カシオペア
    {"Cen", "\x83\x50\x83\x93\x83\x5E\x83\x45\x83\x8B\x83\x58", "Centaurus", 1400, -56, 32}, // 15 ケンタウルス
    {"Cep", "\x83\x50\x83\x74\x83\x46\x83\x45\x83\x58", "Cepheus", 2230, 68, 31}, // 16 ケフェウス
    {"Cet", "\x82\xAD\x82\xB6\x82\xE7", "Cetus", 240, -2, 30}, // 17 くじら
    {"Cha", "\x83\x4A\x83\x81\x83\x8C\x83\x49\x83\x93", "Chamaeleon", 930, -77, 23}, // 18 カメレオン
    {"Cir", "\x83\x52\x83\x93\x83\x70\x83\x58", "Circinus", 1500, -58, 41}, // 19 コンパス
    {"CMa", "\x82\xA8\x82\xA8\x82\xA2\x82\xCA", "CanisMajor", 640, -22, 12}, // 20 おおいぬ
    {"CMi", "\x82\xB1\x82\xA2\x82\xCA", "CanisMinor", 725, 7, 34}, // 21 こいぬ
    {"Cnc", "\x82\xA9\x82\xC9", "Cancer", 835, 24, 21}, // 22 かに
    {"Col", "\x82\xCD\x82\xC6", "Columba", 525, -32, 60}, // 23 はと
    {"Com", "\x82\xA9\x82\xDD\x82\xCC\x82\xAF", "ComaBerenices", 1310, 23, 22}, // 24 かみのけ
    {"CrA", "\x82\xDD\x82\xC8\x82\xDD\x82\xCC\x82\xA9\x82\xF1\x82\xDE\x82\xE8", "CoronaAustrina", 1830, -42, 77}, // 25 みなみのかんむり
    {"CrB", "\x82\xA9\x82\xF1\x82\xDE\x82\xE8", "CoronaBorealis", 1555, 32, 25}, // 26 かんむり
    {"Crt", "\x83\x52\x83\x62\x83\x76", "Crater", 1130, -14, 39}, // 27 コップ
    {"Cru", "\x82\xDD\x82\xC8\x82\xDD\x82\xB6\x82\xE3\x82\xA4\x82\xB6", "Crux", 1240, -58, 75}, // 28 みなみじゅうじ
    {"Crv", "\x82\xA9\x82\xE7\x82\xB7", "Corvus", 1245, -16, 24}, // 29 からす
    {"CVn", "\x82\xE8\x82\xE5\x82\xA4\x82\xAF\x82\xF1", "CanesVenatici", 1320, 42, 85}, // 30 りょうけん
    {"Cyg", "\x82\xCD\x82\xAD\x82\xBF\x82\xE5\x82\xA4", "Cygnus", 1945, 40, 58}, // 31 はくちょう
    {"Del", "\x82\xA2\x82\xE9\x82\xA9", "Delphinus", 2040, 6, 4}, // 32 いるか
    {"Dor", "\x82\xA9\x82\xB6\x82\xAB", "Dorado", 503, -60, 20}, // 33 かじき
    {"Dra", "\x82\xE8\x82\xE3\x82\xA4", "Draco", 1900, 62, 83}, // 34 りゅう
    {"Equ", "\x82\xB1\x82\xA4\x82\xDC", "Equuleus", 2110, 9, 35}, // 35 こうま
    {"Eri", "\x83\x47\x83\x8A\x83\x5F\x83\x6B\x83\x58", "Eridanus", 330, -13, 10}, // 36 エリダヌス
    {"For", "\x82\xEB", "Fornax", 310, -34, 87}, // 37 ろ
    {"Gem", "\x82\xD3\x82\xBD\x82\xB2", "Gemini", 700, 26, 62}, // 38 ふたご
    {"Gru", "\x82\xC2\x82\xE9", "Grus", 2150, -46, 50}, // 39 つる
    {"Her", "\x83\x77\x83\x8B\x83\x4E\x83\x8C\x83\x58", "Hercules", 1725, 21, 67}, // 40 ヘルクレス
    {"Hor", "\x82\xC6\x82\xAF\x82\xA2", "Horologium", 240, -57, 54}, // 41 とけい
    {"Hya", "\x82\xA4\x82\xDD\x82\xD6\x82\xD1", "Hydra", 1020, -22, 9}, // 42 うみへび
    {"Hyi", "\x82\xDD\x82\xB8\x82\xD6\x82\xD1", "Hydrus", 240, -72, 74}, // 43 みずへび
    {"Ind", "\x83\x43\x83\x93\x83\x66\x83\x41\x83\x93", "Indus", 2135, -53, 5}, // 44 インデアン
    {"Lac", "\x82\xC6\x82\xA9\x82\xB0", "Lacerta", 2220, 42, 53}, // 45 とかげ
    {"Leo", "\x82\xB5\x82\xB5", "Leo", 1030, 17, 45}, // 46 しし
    {"Lep", "\x82\xA4\x82\xB3\x82\xAC", "Lepus", 530, -15, 7}, // 47 うさぎ
    {"Lib", "\x82\xC4\x82\xF1\x82\xD1\x82\xF1", "Libra", 1545, -11, 52}, // 48 てんびん
    {"LMi", "\x82\xB1\x82\xB6\x82\xB5", "LeoMinor", 950, 38, 38}, // 49 こじし
    {"Lup", "\x82\xA8\x82\xA8\x82\xA9\x82\xDD", "Lupus", 1535, -34, 13}, // 50 おおかみ
    {"Lyn", "\x82\xE2\x82\xDC\x82\xCB\x82\xB1", "Lynx", 720, 57, 81}, // 51 やまねこ
    {"Lyr", "\x82\xB1\x82\xC6", "Lyra", 1850, 31, 40}, // 52 こと
    {"Men", "\x83\x65\x81\x5B\x83\x75\x83\x8B\x8E\x52", "Mensa", 540, -72, 51}, // 53 テーブル山
    {"Mic", "\x82\xAF\x82\xF1\x82\xD1\x82\xAB\x82\xE5\x82\xA4", "Microscopium", 2045, -37, 33}, // 54 けんびきょう
    {"Mon", "\x82\xA2\x82\xC1\x82\xA9\x82\xAD\x82\xB6\x82\xE3\x82\xA4", "Monoceros", 740, -3, 2}, // 55 いっかくじゅう
    {"Mus", "\x82\xCD\x82\xA6", "Musca", 1300, -73, 57}, // 56 はえ
    {"Nor", "\x82\xB6\x82\xE5\x82\xA4\x82\xAC", "Norma", 1618, -46, 46}, // 57 じょうぎ
    {"Oct", "\x82\xCD\x82\xBF\x82\xD4\x82\xF1\x82\xAC", "Octans", 1940, -77, 59}, // 58 はちぶんぎ
    {"Oph", "\x82\xD6\x82\xD1\x82\xC2\x82\xA9\x82\xA2", "Ophiuchus", 1710, 2, 66}, // 59 へびつかい
    {"Ori", "\x83\x49\x83\x8A\x83\x49\x83\x93", "Orion", 535, 5, 17}, // 60 オリオン
    {"Pav", "\x82\xAD\x82\xB6\x82\xE1\x82\xAD", "Pavo", 1945, -62, 29}, // 61 くじゃく
    {"Peg", "\x83\x79\x83\x4B\x83\x58\x83\x58", "Pegasus", 2330, 21, 63}, // 62 ペガスス
    {"Per", "\x83\x79\x83\x8B\x83\x5A\x83\x45\x83\x58", "Perseus", 320, 37, 68}, // 63 ペルセウス
    {"Phe", "\x82\xD9\x82\xA4\x82\xA8\x82\xA4", "Phoenix", 135, -45, 71}, // 64 ほうおう
    {"Pic", "\x82\xAA\x82\xA9", "Pictor", 555, -54, 18}, // 65 がか
    {"PsA", "\x82\xDD\x82\xC8\x82\xDD\x82\xCC\x82\xA4\x82\xA8", "PiscisAustrinus", 2225, -33, 76}, // 66 みなみのうお
    {"Psc", "\x82\xA4\x82\xA8", "Pisces", 40, 13, 6}, // 67 うお
    {"Pup", "\x82\xC6\x82\xE0", "Puppis", 805, -21, 56}, // 68 とも
    {"Pyx", "\x82\xE7\x82\xB5\x82\xF1\x82\xCE\x82\xF1", "Pyxis", 905, -33, 82}, // 69 らしんばん
    {"Ret", "\x83\x8C\x83\x60\x83\x4E\x83\x8B", "Reticulum", 335, -58, 86}, // 70 レチクル
    {"Scl", "\x82\xBF\x82\xE5\x82\xA4\x82\xB1\x82\xAD\x82\xB5\x82\xC2", "Sculptor", 32, -35, 49}, // 71 ちょうこくしつ
    {"Sco", "\x82\xB3\x82\xBB\x82\xE8", "Scorpius", 1630, -29, 43}, // 72 さそり
    {"Sct", "\x82\xBD\x82\xC4", "Scutum", 1840, -12, 47}, // 73 たて
    {"Ser", "\x82\xD6\x82\xD1", "Serpens", 1535, 15, 64}, // 74 へび
    {"Sex", "\x82\xEB\x82\xAD\x82\xD4\x82\xF1\x82\xAC", "Sextans", 1025, 2, 88}, // 75 ろくぶんぎ
    {"Sge", "\x82\xE2", "Sagitta", 1925, 18, 79}, // 76 や
    {"Sgr", "\x82\xA2\x82\xC4", "Sagittarius", 1850, -31, 3}, // 77 いて
    {"Tau", "\x82\xA8\x82\xA4\x82\xB5", "Taurus", 405, 18, 11}, // 78 おうし
    {"Tel", "\x82\xDA\x82\xA4\x82\xA6\x82\xF1\x82\xAB\x82\xE5\x82\xA4", "Telescopium", 1940, -52, 70}, // 79 ぼうえんきょう
    {"TrA", "\x82\xDD\x82\xC8\x82\xDD\x82\xCC\x82\xB3\x82\xF1\x82\xA9\x82\xAD", "TriangulumAustrale", 1620, -67, 78}, // 80 みなみのさんかく
    {"Tri", "\x82\xB3\x82\xF1\x82\xA9\x82\xAD", "Triangulum", 150, 32, 44}, // 81 さんかく
    {"Tuc", "\x82\xAB\x82\xE5\x82\xB5\x82\xBF\x82\xE5\x82\xA4", "Tucana", 29, -61, 26}, // 82 きょしちょう
    {"UMa", "\x82\xA8\x82\xA8\x82\xAE\x82\xDC", "UrsaMajor", 1035, 49, 14}, // 83 おおぐま
    {"UMi", "\x82\xB1\x82\xAE\x82\xDC", "UrsaMinor", 1435, 82, 37}, // 84 こぐま
    {"Vel", "\x82\xD9", "Vela", 930, -47, 69}, // 85 ほ
    {"Vir", "\x82\xA8\x82\xC6\x82\xDF", "Virgo", 1310, -2, 15}, // 86 おとめ
    {"Vol", "\x82\xC6\x82\xD1\x82\xA4\x82\xA8", "Volans", 730, -66, 55}, // 87 とびうお
    {"Vul", "\x82\xB1\x82\xAC\x82\xC2\x82\xCB", "Vulpecula", 2100, 24, 36}, // 88 こぎつね
    {"Ser", "\x82\xD6\x82\xD1", "Serpens", 1815, -5, 65}, // 89 へび
};

// Suffixes that the Japanese name getter appends to entries 74 and 89, in the same Shift-JIS
// encoding as nameJpn.
const char kCaputJpn[] = "\x28\x93\xAA\x95\x94\x29";  // (頭部)
const char kCaudaJpn[] = "\x28\x94\xF6\x95\x94\x29";  // (尾部)

// Accepts 0 as well, so for index 0 the getters read the empty row instead of rejecting it.
bool InRange(int i)
{
    return i >= 0 && i < TConstellation::kEntries;
}

} // namespace

// Walks all kEntries rows, the empty one included, so every slot of every array is written before
// any getter runs.
TConstellation::TConstellation()
{
    for (int i = 0; i < kEntries; ++i) {
        const ConsRow& r = kConsRows[i];
        // snprintf bounds each copy by the member array's size and always terminates it, cutting
        // any text that would not fit.
        std::snprintf(abbr[i], sizeof abbr[i], "%s", r.abbr);
        std::snprintf(nameJpn[i], sizeof nameJpn[i], "%s", r.nameJpn);
        std::snprintf(nameSci[i], sizeof nameSci[i], "%s", r.nameSci);
        jorder[i] = r.jorder;
        // Example: row 2's 1008 is 10 h 8 min, which is 152 degrees, about 2.653 radians.
        labelRa[i] = tim2deg(r.labelHhmm);
        // Whole degrees to radians: row 2's -33 gives about -0.576.
        labelDec[i] = r.labelDeg * kPi / 180.0;
    }
    // Copies sizeof line bytes, the whole [kConsLineCount][4] segment array, in one step.
    std::memcpy(line, kConsLines, sizeof line);
}

// Builds a fresh string on each call and keeps no state, so it can be const, unlike the C-string
// variant.
std::string TConstellation::GetNameJpnA(int i) const
{
    if (!InRange(i))
        return std::string();
    std::string s = nameJpn[i];
    // Entries 74 and 89 hold the same plain name, so this suffix is the only thing that tells the
    // two halves apart.
    if (i == 74)
        s += kCaputJpn;
    else if (i == 89)
        s += kCaudaJpn;
    return s;
}

// Same scheme with Latin suffixes: GetNameSciA(89) gives "Serpens(Cauda)".
std::string TConstellation::GetNameSciA(int i) const
{
    if (!InRange(i))
        return std::string();
    std::string s = nameSci[i];
    if (i == 74)
        s += "(Caput)";
    else if (i == 89)
        s += "(Cauda)";
    return s;
}

// Copies into bufJpn_, so the returned pointer stays valid only until the next GetNameJpnC call on
// this object. This is also why the method is not const. An index out of range yields an empty
// string.
const char* TConstellation::GetNameJpnC(int i)
{
    std::snprintf(bufJpn_, sizeof bufJpn_, "%s", GetNameJpnA(i).c_str());
    return bufJpn_;
}

// Uses its own buffer, bufSci_, so a Japanese and a Latin result can be held at the same time.
const char* TConstellation::GetNameSciC(int i)
{
    std::snprintf(bufSci_, sizeof bufSci_, "%s", GetNameSciA(i).c_str());
    return bufSci_;
}

// Entry 0 also returns 0, because its row holds 0, so 0 stands for both the empty entry and a bad
// index.
int TConstellation::GetJOrder(int i) const
{
    return InRange(i) ? jorder[i] : 0;
}

double TConstellation::tim2deg(int hhmm) const
{
    // Integer division splits hours from minutes: 1945 / 100 is 19 and 1945 % 100 is 45. That
    // gives 19.75 h, times 15 is 296.25 degrees, about 5.170 radians.
    return ((hhmm % 100) / 60.0 + hhmm / 100) * 15.0 * kPi / 180.0;
}
