#include "catalog/star.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "catalog/record_io.h"

namespace {

struct NamedRow {
    int cons;
    int bayer;
    int flam;
    const char* nameJpn;  // Shift-JIS
    const char* nameSci;
};

// Lookups return the first matching row, so the order matters.
const NamedRow kNamedRows[TStar::kNamed] = {
    {36, 100, 0, "\x83\x41\x83\x50\x83\x8B\x83\x69\x83\x8B", "Achernar"}, // アケルナル Eri
    {42, 100, 30, "\x83\x41\x83\x8B\x83\x74\x83\x40\x81\x5B\x83\x68", "Alphard"}, // アルファード Hya
    {83, 0, 80, "\x83\x41\x83\x8B\x83\x52\x83\x8B", "Alcor"}, // アルコル UMa
    {78, 700, 25, "\x83\x41\x83\x8B\x83\x4C\x83\x49\x81\x5B\x83\x6C", "Alcyone"}, // アルキオーネ Tau
    {78, 100, 87, "\x83\x41\x83\x8B\x83\x66\x83\x6F\x83\x89\x83\x93", "Aldebaran"}, // アルデバラン Tau
    {63, 200, 26, "\x83\x41\x83\x8B\x83\x53\x83\x8B", "Algol"}, // アルゴル Per
    {31, 201, 6, "\x83\x41\x83\x8B\x83\x72\x83\x8C\x83\x49", "Albireo"}, // アルビレオ Cyg
    {26, 100, 5, "\x83\x41\x83\x8B\x83\x74\x83\x46\x83\x62\x83\x4A", "Alphecca"}, // アルフェッカ CrB
    {4, 100, 53, "\x83\x41\x83\x8B\x83\x5E\x83\x43\x83\x8B", "Altair"}, // アルタイル Aql
    {72, 100, 21, "\x83\x41\x83\x93\x83\x5E\x83\x8C\x83\x58", "Antares"}, // アンタレス Sco
    {9, 100, 16, "\x83\x41\x81\x5B\x83\x4E\x83\x67\x83\x44\x83\x8B\x83\x58", "Arcturus"}, // アークトゥルス Boo
    {13, 100, 0, "\x83\x4A\x83\x6D\x81\x5B\x83\x76\x83\x58", "Canopus"}, // カノープス Car
    // "Capalla" is spelt so on purpose: the charts show the star under this
    // name, and the name table keeps it as written.
    {8, 100, 13, "\x83\x4A\x83\x79\x83\x89", "Capalla"}, // カペラ Aur
    {38, 100, 66, "\x83\x4A\x83\x58\x83\x67\x83\x8B", "Castor"}, // カストル Gem
    {30, 101, 12, "\x83\x52\x81\x5B\x83\x8B\x83\x4A\x83\x8D\x83\x8A", "CorCaroli"}, // コールカロリ CVn
    {14, 100, 18, "\x83\x56\x83\x46\x83\x5F\x83\x8B", "Schedar"}, // シェダル Cas
    {20, 100, 9, "\x83\x56\x83\x8A\x83\x45\x83\x58", "Sirius"}, // シリウス CMa
    {86, 100, 67, "\x83\x58\x83\x73\x83\x4A", "Spica"}, // スピカ Vir
    {31, 100, 50, "\x83\x66\x83\x6C\x83\x75", "Deneb"}, // デネブ Cyg
    {46, 200, 94, "\x83\x66\x83\x6C\x83\x7B\x83\x89", "Denebola"}, // デネボラ Leo
    {83, 100, 50, "\x83\x68\x83\x44\x81\x5B\x83\x78", "Dubhe"}, // ドゥーベ UMa
    {34, 100, 11, "\x83\x67\x83\x44\x83\x6F\x81\x5B\x83\x93", "Thuban"}, // トゥバーン Dra
    {7, 100, 13, "\x83\x6E\x83\x7D\x83\x8B", "Hamal"}, // ハマル Ari
    {66, 100, 24, "\x83\x74\x83\x48\x81\x5B\x83\x7D\x83\x8B\x83\x6E\x83\x45\x83\x67", "Fomalhaut"}, // フォーマルハウト PsA
    {21, 100, 10, "\x83\x76\x83\x8D\x83\x4C\x83\x49\x83\x93", "Procyon"}, // プロキオン CMi
    {52, 100, 3, "\x83\x78\x83\x4B", "Vega"}, // ベガ Lyr
    {60, 100, 58, "\x83\x78\x83\x65\x83\x8B\x83\x4D\x83\x45\x83\x58", "Betelgeuse"}, // ベテルギウス Ori
    {60, 300, 24, "\x83\x78\x83\x89\x83\x67\x83\x8A\x83\x62\x83\x4E\x83\x58", "Bellatrix"}, // ベラトリックス Ori
    {84, 100, 1, "\x96\x6B\x8B\xC9\x90\xAF", "Polaris"}, // 北極星 UMi
    {38, 200, 78, "\x83\x7C\x83\x8B\x83\x62\x83\x4E\x83\x58", "Pollux"}, // ポルックス Gem
    {17, 1500, 68, "\x83\x7E\x83\x89", "Mira"}, // ミラ Cet
    {83, 600, 79, "\x83\x7E\x83\x55\x81\x5B\x83\x8B", "Mizar"}, // ミザール UMa
    {40, 101, 64, "\x83\x89\x83\x58\x83\x41\x83\x8B\x83\x51\x83\x65\x83\x42", "RasAlgethi"}, // ラスアルゲティ Her
    {59, 100, 55, "\x83\x89\x83\x58\x83\x41\x83\x8B\x83\x6E\x83\x51", "RasAlhague"}, // ラスアルハゲ Oph
    {34, 300, 33, "\x83\x89\x83\x58\x83\x5E\x83\x6F\x83\x93", "Rastaban"}, // ラスタバン Dra
    {60, 200, 19, "\x83\x8A\x83\x51\x83\x8B", "Rigel"}, // リゲル Ori
    {46, 100, 32, "\x83\x8C\x83\x4F\x83\x8B\x83\x58", "Regulus"}, // レグルス Leo
};

// Greek letters 1..24: Shift-JIS full-width small letters, the Latin letters
// the "Symbol" font draws as Greek, and the English letter names.
const char* const kGreekJpn[24] = {
    "\x83\xBF", "\x83\xC0", "\x83\xC1", "\x83\xC2", "\x83\xC3", "\x83\xC4",
    "\x83\xC5", "\x83\xC6", "\x83\xC7", "\x83\xC8", "\x83\xC9", "\x83\xCA",
    "\x83\xCB", "\x83\xCC", "\x83\xCD", "\x83\xCE", "\x83\xCF", "\x83\xD0",
    "\x83\xD1", "\x83\xD2", "\x83\xD3", "\x83\xD4", "\x83\xD5", "\x83\xD6"};
const char* const kGreekSymbol[24] = {"a", "b", "g", "d", "e", "z", "h", "q",
                                      "i", "k", "l", "m", "n", "x", "o", "p",
                                      "r", "s", "t", "u", "f", "c", "y", "w"};
const char* const kGreekName[24] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta",
                                    "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu",
                                    "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma",
                                    "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega"};
const char* const kSpect[8] = {"", "M", "K", "G", "F", "A", "B", "O"};

void CopyName(char (&dst)[20], const char* src)
{
    std::snprintf(dst, sizeof dst, "%s", src);
}

} // namespace

TStar::TStar(const char* path)
{
    for (int r = 0; r < kNamed; ++r) {
        cons[r] = static_cast<std::uint8_t>(kNamedRows[r].cons);
        bayer[r] = static_cast<std::uint16_t>(kNamedRows[r].bayer);
        flam[r] = static_cast<std::int16_t>(kNamedRows[r].flam);
        index[r] = -1;
        ra[r] = 0.0f;
        dec[r] = 0.0f;
        CopyName(nameJpn[r], kNamedRows[r].nameJpn);
        CopyName(nameSci[r], kNamedRows[r].nameSci);
    }
    if (path == nullptr || !file_.Open(path, static_cast<std::size_t>(kMaxRecords) * kRecordSize))
        return;
    const std::size_t records = file_.Size() / kRecordSize;
    count = records > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(records);

    for (int i = 0; i < count; ++i) {
        const sCatStar s = Record(i);
        if (s.mag > maxMag && s.mag < 9990)
            maxMag = s.mag;
        // Every matching record overwrites the row, so the last one wins.
        for (int r = 0; r < kNamed; ++r) {
            if (s.cons != cons[r] || s.bayer != bayer[r])
                continue;
            if (bayer[r] == 0 && s.flam != flam[r])
                continue;
            index[r] = i;
            ra[r] = s.ra;
            dec[r] = s.dec;
        }
    }
}

sCatStar TStar::Record(int i) const
{
    sCatStar s;
    if (i < 0 || i >= count)
        return s;
    const std::uint8_t* p = file_.Data() + static_cast<std::size_t>(i) * kRecordSize;
    s.flam = catio::S16(p);
    s.bayer = catio::U16(p + 2);
    s.ra = catio::F32(p + 4);
    s.dec = catio::F32(p + 8);
    s.mag = catio::S16(p + 12);
    s.cons = p[14];
    s.spect = p[15];
    return s;
}

void TStar::GetBayer(int type, unsigned short code, char* dst) const
{
    if (dst == nullptr)
        return;
    dst[0] = '\0';
    const int letter = code / 100;
    const int suffix = code % 100;
    if (code == 0 || letter < 1 || letter > 24)
        return;
    const char* const* table = type == 1 ? kGreekJpn : type == 2 ? kGreekSymbol
                             : type == 3 ? kGreekName : nullptr;
    if (table == nullptr)
        return;
    // The longest text is "Omicron" and two digits: 10 bytes with the zero.
    if (suffix > 0)
        std::snprintf(dst, 12, "%s%d", table[letter - 1], suffix);
    else
        std::snprintf(dst, 12, "%s", table[letter - 1]);
}

int TStar::FindRow(int consNo, int flamNo, int bayerCode) const
{
    for (int r = 0; r < kNamed; ++r) {
        if (consNo != cons[r] || bayerCode != bayer[r])
            continue;
        if (bayer[r] == 0 && flamNo != flam[r])
            continue;
        return r;
    }
    return -1;
}

std::string TStar::GetNameJpn(int consNo, int flamNo, int bayerCode) const
{
    const int r = FindRow(consNo, flamNo, bayerCode);
    return r < 0 ? std::string() : std::string(nameJpn[r]);
}

std::string TStar::GetNameSci(int consNo, int flamNo, int bayerCode) const
{
    const int r = FindRow(consNo, flamNo, bayerCode);
    return r < 0 ? std::string() : std::string(nameSci[r]);
}

std::string TStar::GetSpectName(int spectCode) const
{
    if (spectCode < 1 || spectCode > 7)
        return std::string();
    return kSpect[spectCode];
}
