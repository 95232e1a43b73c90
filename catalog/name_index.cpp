/*
 * Builds a searchable index of object names and answers typed queries against it. Every name is
 * folded by Canonical into a canonical text kept in one pool, with its original text in another;
 * entries hold offsets, an object, and a sort key. BuildNameIndex reads the names file, ParseNames
 * checks it line by line, and BuildNameIndexFromText fills the word tables Canonical needs before
 * adding catalogue designations, built-in names and file names. Caller-supplied extras live in
 * separate pools that SetExtras rebuilds per kind. Find ranks each matching entry and keeps the
 * best per object; FindWhole returns a single exact match, ignoring blanks.
 */
#include "catalog/name_index.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/text_fold.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

namespace {

// Marks an unknown magnitude or position; MagKey maps it to kNoMagKey.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr const char* kNamesMagic = "# orvane3 names 1";
// Constellations are entries 1..89 of TConstellation; index 0 is never used here.
constexpr int kConsCount = 89;
// Limit on a names-file text and on an extra's raw name, which SetExtras truncates to it.
constexpr std::size_t kMaxNameBytes = 200;

// Order within a rank: named objects by magnitude, then catalogue
// designations by catalogue and number.
constexpr std::int64_t kNoMagKey = 900000;
// Designation keys start above every magnitude key: MagKey tops out at 19900, and kNoMagKey is
// 900000. Each catalogue gets its own band of kCatalogueStep numbers. Example: NGC 7000 is 1e12 +
// 2 * 1e10 + 7000 = 1020000007000, so all NGC keys sort after all Messier keys and before IC keys.
constexpr std::int64_t kDesignationKey = 1000000000000LL;
constexpr std::int64_t kCatalogueStep = 10000000000LL;
enum eCatalogue { kCatMessier = 1, kCatNgc, kCatIc, kCatLabel, kCatHd, kCatHip };

std::int64_t MagKey(double mag)
{
    if (std::isnan(mag))
        return kNoMagKey;
    return std::llround((std::clamp(mag, -99.0, 99.0) + 100.0) * 100.0);
}

std::int64_t DesignationKey(int catalogue, long long number)
{
    return kDesignationKey + catalogue * kCatalogueStep + number;
}

// The standard three-letter abbreviations of the Greek letters 1..24 (and a
// few common variants), read as the letter.
struct sGreekAbbr {
    const char* text;
    int letter;
};
// Mapped in greekShort to the folded letter greek[letter]. Canonical uses these only before a
// constellation word or with trailing digits, so "del" in ordinary text survives.
constexpr sGreekAbbr kGreekAbbr[] = {
    {"alf", 1},  {"alp", 1},  {"bet", 2},  {"gam", 3},  {"del", 4},  {"eps", 5},
    {"zet", 6},  {"eta", 7},  {"tet", 8},  {"iot", 9},  {"kap", 10}, {"lam", 11},
    {"lamda", 11}, {"mu", 12}, {"nu", 13}, {"ksi", 14}, {"xi", 14}, {"omi", 15},
    {"pi", 16},  {"rho", 17}, {"sig", 18}, {"tau", 19}, {"ups", 20}, {"phi", 21},
    {"chi", 22}, {"khi", 22}, {"psi", 23}, {"ome", 24}};
// Read as the letter only with a superscript digit ("the1 Eri"): alone it
// is an English word.
constexpr sGreekAbbr kGreekAbbrDigitsOnly[] = {{"the", 8}};

// Catalogue words a number may be joined to ("M31", "NGC7000", "HD172167").
constexpr const char* kJoinedCatalogues[] = {"m", "ngc", "ic", "hip", "hd", "mel"};

// An empty view is not digits, so ParseSmall rejects empty fields.
bool IsDigits(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits of a number that fits an int (no more than 9 of them).
bool ParseSmall(std::string_view s, long long& out)
{
    // Nine digits at most, so the value stays at or below 999999999 and fits an int. Leading zeros
    // are accepted: "007" gives 7.
    if (!IsDigits(s) || s.size() > 9)
        return false;
    out = 0;
    for (char c : s)
        out = out * 10 + (c - '0');
    return true;
}

// Changes only A-Z, so UTF-8 bytes such as the folded Greek letters pass through unchanged.
std::string LowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// One name. canon and raw are slices of the pools.
struct sEntry {
    // Offsets into canonPool/rawPool, or into extraCanon/extraRaw when extra is set. Lengths are
    // 16 bits, which is why Add drops longer texts.
    std::uint32_t canonOff;
    std::uint32_t rawOff;
    std::uint16_t canonLen;
    std::uint16_t rawLen;
    // The object's kind for catalogue entries; for extras, ObjectKind reads it from the extras
    // vector instead.
    std::uint8_t kind;
    bool extra;       // index is a position in the extras
    bool designation; // a catalogue designation (FindWhole tries these first)
    // Two-letter language field from the names file, or zeros. Describe and Find treat zeros and
    // "en" alike as English.
    char lang[2];
    // Record number in the star or deep-sky catalogue, constellation number 1..89, or position in
    // extras.
    std::int32_t index;
    // Sort key within a rank: MagKey of the object's magnitude, or a DesignationKey.
    std::int64_t key;
};

// Consecutive star records with consecutive HIP numbers. Example: {100, 5000, 3} gives records
// 100..102 the numbers 5000..5002, so record 101 is HIP 5001. This keeps HIP lookups free of
// per-star entries.
struct sHipRun {
    int firstRecord;
    int firstHip;
    int count;
};

// A parsed names-file line. field and text view the file text, so they are valid only while that
// text is alive.
struct sNamesFileEntry {
    char kind;   // 'S', 'N', 'C'
    int key;
    std::string_view field;
    std::string_view text;
};

} // namespace

// Index state. The catalogue pointers are null when a catalogue is missing or, for stars and
// deep-sky objects, empty. Entries of a kind are added only when its pointer is set, so Describe
// can dereference the pointer for every entry it is given.
struct TNameIndex::sImpl {
    const TStar* star = nullptr;
    const TNebula* nebula = nullptr;
    const TConstellation* cons = nullptr;

    // Catalogue and names-file names, built once by BuildNameIndexFromText and never changed
    // afterwards.
    std::vector<sEntry> entries;
    std::string canonPool;
    std::string rawPool;

    // Extra names, rebuilt by every SetExtras call. Their entries' index points into extras.
    std::vector<sEntry> extraEntries;
    std::string extraCanon;
    std::string extraRaw;
    std::vector<sExtraName> extras;
    // Per extra: the first extra naming the same object (one slot each).
    std::vector<std::uint32_t> extraSlot;

    // Folded words read otherwise: Greek letter names ("alpha"), short
    // letter names ("alf", before a constellation or with a digit), "the"
    // (with a digit only), genitives ("lyrae" is "lyr").
    std::unordered_map<std::string, std::string> greekNames, greekShort, greekDigitsOnly, genitives;
    // Lower-case constellation abbreviations, one of the tests in IsConsWord.
    std::unordered_set<std::string> consAbbr;
    std::unordered_set<std::string> genitiveFirst;  // first words of two-word genitives
    // UTF-8 small Greek letters 1..24.
    std::string greek[25];

    // The same runs in two orders, so RecordOfHip and HipOfRecord can each binary-search.
    std::vector<sHipRun> hipByHip;     // sorted by HIP number
    std::vector<sHipRun> hipByRecord;  // sorted by record
    // Object -> its English name (raw pool offset and length).
    std::unordered_map<int, std::pair<std::uint32_t, std::uint16_t>> starCommon, nebulaCommon,
        consCommon;
    // Object -> its Bayer letter in Latin script ("b Pup").
    std::unordered_map<int, std::pair<std::uint32_t, std::uint16_t>> starLatinBayer;
    // Magnitude of the brightest star per constellation (1..89), or NaN. Used as the
    // constellations' sort key.
    double consMag[kConsCount + 1];

    std::string_view Canon(const sEntry& e) const
    {
        // The extra flag picks the pool, so catalogue and extra entries can share one entry type.
        const std::string& pool = e.extra ? extraCanon : canonPool;
        return std::string_view(pool).substr(e.canonOff, e.canonLen);
    }
    std::string_view Raw(const sEntry& e) const
    {
        const std::string& pool = e.extra ? extraRaw : rawPool;
        return std::string_view(pool).substr(e.rawOff, e.rawLen);
    }

    std::string Canonical(std::string_view text) const;
    bool IsConsWord(std::string_view word) const;
    void Add(int kind, int index, std::string_view raw, std::string_view canon, std::int64_t key,
             bool designation = false, std::string_view lang = {});
    double StarMag(int record) const;
    double NebulaMag(int record) const;
    std::string StarDesignation(int record) const;
    int RecordOfHip(long long hip) const;
    int HipOfRecord(int record) const;
    sNameMatch Describe(const sEntry& e, int rank) const;
    // Extras name another object by kind and index. These two helpers give the named object for
    // either sort of entry.
    int ObjectKind(const sEntry& e) const { return e.extra ? extras[e.index].kind : e.kind; }
    int ObjectIndex(const sEntry& e) const { return e.extra ? extras[e.index].index : e.index; }
};

namespace {

// An empty view when the object has no recorded slice, which callers copy as an empty string.
std::string_view Slice(const std::string& pool,
                       const std::unordered_map<int, std::pair<std::uint32_t, std::uint16_t>>& map,
                       int key)
{
    const auto it = map.find(key);
    if (it == map.end())
        return {};
    return std::string_view(pool).substr(it->second.first, it->second.second);
}

// Punctuation read as a blank; apostrophes dropped ("Cat's" is "cats").
std::string Depunctuate(const std::string& folded)
{
    // Example: "barnard's loop" becomes "barnards loop" and "ngc-7000" becomes "ngc 7000". Bytes
    // of 0x80 and above other than the curly apostrophes pass through, so multi-byte characters
    // stay whole.
    std::string out;
    out.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto c = static_cast<unsigned char>(folded[i]);
        if (c == '\'' || c == '`')
            continue;
        // U+2018, U+2019: curly apostrophes.
        if (c == 0xE2 && i + 2 < folded.size() && static_cast<unsigned char>(folded[i + 1]) == 0x80
            && (static_cast<unsigned char>(folded[i + 2]) == 0x98
                || static_cast<unsigned char>(folded[i + 2]) == 0x99)) {
            i += 2;
            continue;
        }
        if (c < 0x20 || c == 0x7F || std::strchr(",-()/&.:;!?\"[]{}+_=|<>~^", c) != nullptr) {
            out += ' ';
            continue;
        }
        out += static_cast<char>(c);
    }
    return out;
}

} // namespace

// Applied both to every name at build time and to every query, so both sides fold the same way and
// compare directly. Steps: cut the typed text to kMaxTyped bytes, fold it, cut the folded text to
// kMaxQuery, depunctuate, split on blanks, then rewrite each word and rejoin with single blanks.
std::string TNameIndex::sImpl::Canonical(std::string_view text) const
{
    if (text.size() > kMaxTyped)
        text = text.substr(0, kMaxTyped);
    std::string folded = plat::FoldForSearch(text);
    if (folded.size() > kMaxQuery) {
        std::size_t cut = kMaxQuery;
        // Backs up over UTF-8 continuation bytes (10xxxxxx) so the cut never splits a character.
        while (cut > 0 && (static_cast<unsigned char>(folded[cut]) & 0xC0) == 0x80)
            --cut;
        folded.resize(cut);
    }
    const std::string plain = Depunctuate(folded);
    std::vector<std::string_view> list;
    // Runs of blanks yield no empty words, so the output never has double blanks.
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t j = plain.find(' ', i);
        if (j == std::string::npos)
            j = plain.size();
        if (j > i)
            list.emplace_back(plain.data() + i, j - i);
        i = j + 1;
    }
    std::string out;
    out.reserve(plain.size() + 8);
    std::string head;
    for (std::size_t w = 0; w < list.size(); ++w) {
        const std::string_view word = list[w];
        if (!out.empty())
            out += ' ';
        // Split trailing digits: "alpha1", "m31", "ngc7000".
        std::size_t d = word.size();
        while (d > 0 && word[d - 1] >= '0' && word[d - 1] <= '9')
            --d;
        head.assign(word.substr(0, d));
        const std::string_view digits = word.substr(d);
        if (digits.empty()) {
            // A full letter name is replaced wherever it stands, with or without a constellation
            // after it.
            if (const auto g = greekNames.find(head); g != greekNames.end()) {
                out += g->second;
                continue;
            }
            // A short letter name only before a constellation ("del Cyg",
            // but "Nebulosa del Leon" keeps its word).
            const bool beforeCons = w + 1 < list.size() && IsConsWord(list[w + 1]);
            if (const auto g = greekShort.find(head); g != greekShort.end() && beforeCons) {
                out += g->second;
                continue;
            }
            // Genitives, of one word or two ("Ursae Majoris").
            if (w + 1 < list.size() && genitiveFirst.count(head)) {
                const std::string two = head + ' ' + std::string(list[w + 1]);
                if (const auto g = genitives.find(two); g != genitives.end()) {
                    out += g->second;
                    ++w;
                    continue;
                }
            }
            // A one-word genitive: "lyrae" becomes "lyr".
            if (const auto g = genitives.find(head); g != genitives.end()) {
                out += g->second;
                continue;
            }
            out += word;
            continue;
        }
        // A word of digits only, such as "31" in "m 31", stays as it is.
        if (d == 0) {
            out += word;
            continue;
        }
        // A letter with a superscript digit: "alf2" becomes the letter followed by "2". "the" is
        // read as a letter only in this branch.
        const auto g1 = greekNames.find(head);
        const auto g2 = greekShort.find(head);
        const auto g3 = greekDigitsOnly.find(head);
        if (g1 != greekNames.end() || g2 != greekShort.end() || g3 != greekDigitsOnly.end()) {
            out += g1 != greekNames.end() ? g1->second : g2 != greekShort.end() ? g2->second : g3->second;
            out += digits;
            continue;
        }
        // Separates a catalogue word from its number, so "m31" and "m 31" both become "m 31", and
        // "hd172167" becomes "hd 172167".
        bool joined = false;
        for (const char* cat : kJoinedCatalogues) {
            if (head == cat) {
                out += head;
                out += ' ';
                out += digits;
                joined = true;
                break;
            }
        }
        // Any other word ending in digits is kept whole.
        if (!joined)
            out += word;
    }
    return out;
}

// True for an abbreviation, a one-word genitive, or the first word of a two-word genitive, which
// lets "del ursae majoris" read "del" as a letter.
bool TNameIndex::sImpl::IsConsWord(std::string_view word) const
{
    const std::string w(word);
    return consAbbr.count(w) != 0 || genitives.count(w) != 0 || genitiveFirst.count(w) != 0;
}

void TNameIndex::sImpl::Add(int kind, int index, std::string_view raw, std::string_view canon,
                            std::int64_t key, bool designation, std::string_view lang)
{
    // A name that folds to nothing would match every query prefix, so it gets no entry. Texts over
    // 0xFFFF bytes would overflow the 16-bit lengths.
    if (canon.empty() || canon.size() > 0xFFFF || raw.size() > 0xFFFF)
        return;
    sEntry e{};
    e.canonOff = static_cast<std::uint32_t>(canonPool.size());
    e.canonLen = static_cast<std::uint16_t>(canon.size());
    canonPool.append(canon);
    e.rawOff = static_cast<std::uint32_t>(rawPool.size());
    e.rawLen = static_cast<std::uint16_t>(raw.size());
    rawPool.append(raw);
    e.kind = static_cast<std::uint8_t>(kind);
    e.extra = false;
    e.designation = designation;
    // A language code is kept only when it is exactly two characters; anything else leaves zeros.
    e.lang[0] = lang.size() == 2 ? lang[0] : 0;
    e.lang[1] = lang.size() == 2 ? lang[1] : 0;
    e.index = index;
    e.key = key;
    entries.push_back(e);
}

double TNameIndex::sImpl::StarMag(int record) const
{
    if (!star)
        return kNaN;
    const sCatStar r = star->Record(record);
    // Magnitudes are stored in hundredths; 9990 and above marks an unknown one.
    return r.mag < 9990 ? r.mag / 100.0 : kNaN;
}

double TNameIndex::sImpl::NebulaMag(int record) const
{
    if (!nebula)
        return kNaN;
    const sCatNebula r = nebula->Record(record);
    // Deep-sky magnitudes below 1 hundredth read as unknown.
    return r.mag >= 1 ? r.mag / 100.0 : kNaN;
}

int TNameIndex::sImpl::RecordOfHip(long long hip) const
{
    // upper_bound finds the first run starting above hip. Runs do not overlap in HIP numbers
    // (ParseNames drops overlaps), so only the run before it can hold hip. Example: with runs
    // {0,1,5} and {10,100,3}, HIP 101 is record 11; HIP 50 lands in the first run but 50 >= 1 + 5,
    // so the result is -1.
    auto it = std::upper_bound(hipByHip.begin(), hipByHip.end(), hip,
                               [](long long h, const sHipRun& r) { return h < r.firstHip; });
    if (it == hipByHip.begin())
        return -1;
    --it;
    if (hip >= it->firstHip + static_cast<long long>(it->count))
        return -1;
    return it->firstRecord + static_cast<int>(hip - it->firstHip);
}

int TNameIndex::sImpl::HipOfRecord(int record) const
{
    // Same search by record; 0 means no HIP number. With the runs above, record 11 gives 101 and
    // record 7 gives 0.
    auto it = std::upper_bound(hipByRecord.begin(), hipByRecord.end(), record,
                               [](int r, const sHipRun& run) { return r < run.firstRecord; });
    if (it == hipByRecord.begin())
        return 0;
    --it;
    if (record >= it->firstRecord + it->count)
        return 0;
    return it->firstHip + (record - it->firstRecord);
}

// Preference: the Greek Bayer letter with its superscript and abbreviation (bayer 302 gives letter
// 3 followed by "2 " and the abbreviation), then a Latin Bayer name from the file, then the
// Flamsteed number, then "HIP n". With none of these the result is empty.
std::string TNameIndex::sImpl::StarDesignation(int record) const
{
    if (!star)
        return {};
    const sCatStar r = star->Record(record);
    const char* abbr = cons && r.cons >= 1 && r.cons <= kConsCount ? cons->abbr[r.cons] : "";
    const int letter = r.bayer / 100;
    if (letter >= 1 && letter <= 24 && abbr[0]) {
        std::string s = greek[letter];
        if (r.bayer % 100)
            s += std::to_string(r.bayer % 100);
        return s + " " + abbr;
    }
    const std::string_view latin = Slice(rawPool, starLatinBayer, record);
    if (!latin.empty())
        return std::string(latin);
    if (r.flam > 0 && abbr[0])
        return std::to_string(r.flam) + " " + abbr;
    if (const int hip = HipOfRecord(record))
        return "HIP " + std::to_string(hip);
    return {};
}

sNameMatch TNameIndex::sImpl::Describe(const sEntry& e, int rank) const
{
    sNameMatch m;
    m.kind = ObjectKind(e);
    m.index = ObjectIndex(e);
    m.rank = rank;
    m.name = std::string(Raw(e));
    // Sets lang only for a non-English language, so English and unlabelled names leave it empty.
    if (e.lang[0] && !(e.lang[0] == 'e' && e.lang[1] == 'n'))
        m.lang.assign(e.lang, 2);
    m.mag = m.ra = m.dec = kNaN;
    // Extras carry their own name, magnitude and position and need no catalogue.
    if (e.extra) {
        const sExtraName& x = extras[e.index];
        m.common = x.name;
        m.mag = x.mag;
        m.ra = x.ra;
        m.dec = x.dec;
        return m;
    }
    switch (m.kind) {
    case kNameStar: {
        const sCatStar r = star->Record(m.index);
        m.mag = StarMag(m.index);
        m.ra = r.ra;
        m.dec = r.dec;
        m.designation = StarDesignation(m.index);
        m.common = std::string(Slice(rawPool, starCommon, m.index));
        break;
    }
    case kNameDeepSky: {
        const sCatNebula r = nebula->Record(m.index);
        m.mag = NebulaMag(m.index);
        m.ra = r.ra;
        m.dec = r.dec;
        // A Messier label is preferred; the NGC/IC number is used only when there is none.
        m.designation = nebula->GetMessier(m.index);
        if (m.designation.empty())
            m.designation = nebula->GetCatalogNo(m.index);
        m.common = std::string(Slice(rawPool, nebulaCommon, m.index));
        break;
    }
    case kNameConstellation:
        m.mag = consMag[m.index];
        m.ra = cons->labelRa[m.index];
        m.dec = cons->labelDec[m.index];
        m.designation = cons->abbr[m.index];
        m.common = std::string(Slice(rawPool, consCommon, m.index));
        break;
    default:
        break;
    }
    return m;
}

// ------------------------------------------------------------------ build

namespace {

// Reads the names file's text; false (and a warning) when it cannot be used
// at all. Damaged lines are counted and left out.
bool ParseNames(std::string_view text, const TStar* star, const TNebula* nebula,
                std::vector<sNamesFileEntry>& out, std::vector<sHipRun>& runs,
                std::string& warning)
{
    const std::string fallback = ": only catalogue designations and the built-in names are found.";
    std::size_t pos = 0;
    // Strips a trailing CR, so CRLF files read like LF files. A last line without a newline is
    // still returned.
    auto nextLine = [&](std::string_view& line) {
        if (pos >= text.size())
            return false;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        pos = end + 1;
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line != kNamesMagic) {
        warning = std::string(kNamesFile) + " is damaged" + fallback;
        return false;
    }
    long long stars = -1, deepsky = -1;
    if (nextLine(line)) {
        char a[8] = {}, b[8] = {};
        char extra = 0;
        const std::string l(line.substr(0, 80));
        // Five conversions means text after the deepsky count, so only exactly four is accepted.
        // %7s keeps each word within its 8-byte buffer.
        if (std::sscanf(l.c_str(), "# %7s %lld %7s %lld%c", a, &stars, b, &deepsky, &extra) != 4
            || std::strcmp(a, "stars") != 0 || std::strcmp(b, "deepsky") != 0) {
            warning = std::string(kNamesFile) + " is damaged" + fallback;
            return false;
        }
    }
    // Counts must match the loaded catalogues, since keys are record numbers. A missing second
    // line leaves -1, which fails whenever that catalogue is loaded.
    if ((star && star->count > 0 && stars != star->count)
        || (nebula && nebula->count > 0 && deepsky != nebula->count)) {
        warning = std::string(kNamesFile) + " was made for other catalogues" + fallback;
        return false;
    }
    const int starCount = star ? star->count : 0;
    const int nebulaCount = nebula ? nebula->count : 0;
    std::size_t damaged = 0;
    while (nextLine(line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::string_view f[5];
        int n = 0;
        std::size_t p = 0;
        // Reads up to five fields, so a line with an extra tab reaches n == 5 and is counted as
        // damaged.
        while (n < 5) {
            const std::size_t t = line.find('\t', p);
            f[n++] = line.substr(p, t == std::string_view::npos ? std::string_view::npos : t - p);
            if (t == std::string_view::npos)
                break;
            p = t + 1;
        }
        long long key = 0;
        if (n != 4 || f[0].size() != 1 || !ParseSmall(f[1], key)) {
            ++damaged;
            continue;
        }
        const char kind = f[0][0];
        if (kind == 'H') {
            long long hip = 0, count = 0;
            // A run must lie inside the star records. Example: with 100 stars, key 98 and count 3
            // give 101 > 100, so the line is rejected.
            if (!ParseSmall(f[2], hip) || !ParseSmall(f[3], count) || count < 1 || hip < 1
                || key + count > starCount) {
                ++damaged;
                continue;
            }
            runs.push_back({static_cast<int>(key), static_cast<int>(hip), static_cast<int>(count)});
            continue;
        }
        // Keys are checked against their catalogue's size. Unknown kind letters fail here too.
        const bool inRange = (kind == 'S' && key < starCount) || (kind == 'N' && key < nebulaCount)
                             || (kind == 'C' && key >= 1 && key <= kConsCount);
        const std::string_view field = f[2];
        // Accepts the named fields or any two lower-case letters, which are taken as a language
        // code.
        const bool fieldOk = field == "name" || field == "bayer" || field == "hd" || field == "gen"
                             || (field.size() == 2 && field[0] >= 'a' && field[0] <= 'z'
                                 && field[1] >= 'a' && field[1] <= 'z');
        const std::string_view t = f[3];
        // Control characters are rejected because they would be read as blanks once folded and
        // would break the line format.
        const bool textOk = !t.empty() && t.size() <= kMaxNameBytes && plat::IsValidUtf8(t)
                            && std::none_of(t.begin(), t.end(), [](char c) {
                                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                               });
        if (!inRange || !fieldOk || !textOk) {
            ++damaged;
            continue;
        }
        out.push_back({kind, static_cast<int>(key), field, t});
    }
    // Runs must not overlap in HIP numbers.
    std::sort(runs.begin(), runs.end(),
              [](const sHipRun& a, const sHipRun& b) { return a.firstHip < b.firstHip; });
    std::vector<sHipRun> kept;
    for (const sHipRun& r : runs) {
        if (!kept.empty() && r.firstHip < kept.back().firstHip + kept.back().count) {
            ++damaged;
            continue;
        }
        kept.push_back(r);
    }
    runs.swap(kept);
    // With no names and no runs the file adds nothing, so it is reported as unusable.
    if (out.empty() && runs.empty()) {
        warning = std::string(kNamesFile) + " holds no names" + fallback;
        return false;
    }
    // Damaged lines only produce a warning; the rest of the file is still used.
    if (damaged)
        warning = std::string(kNamesFile) + ": " + std::to_string(damaged)
                  + (damaged == 1 ? " damaged line was" : " damaged lines were") + " left out.";
    return true;
}

} // namespace

TNameIndex::TNameIndex() : impl_(std::make_unique<sImpl>()) {}
TNameIndex::~TNameIndex() = default;

std::unique_ptr<TNameIndex> BuildNameIndex(const TStar* star, const TNebula* nebula,
                                           const TConstellation* cons,
                                           const std::string& namesPath,
                                           const std::vector<sExtraName>& extras)
{
    // Reads one byte past the limit, so a larger file shows up by its size without being read
    // whole.
    const auto bytes = plat::ReadFileBytes(namesPath, TNameIndex::kMaxNamesFile + 1);
    if (!bytes) {
        auto index = BuildNameIndexFromText(star, nebula, cons, std::nullopt, extras);
        index->warning_ = std::string(kNamesFile)
                          + " is missing: only catalogue designations and the built-in names are found.";
        return index;
    }
    if (bytes->size() > TNameIndex::kMaxNamesFile) {
        auto index = BuildNameIndexFromText(star, nebula, cons, std::nullopt, extras);
        index->warning_ = std::string(kNamesFile)
                          + " is too large: only catalogue designations and the built-in names are found.";
        return index;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return BuildNameIndexFromText(star, nebula, cons, text, extras);
}

// Order matters. The Greek tables and genitives must exist before the first Canonical call;
// consMag must exist before constellation keys; file names must come after the built-in entries so
// their raw offsets are recorded; extras come last.
std::unique_ptr<TNameIndex> BuildNameIndexFromText(const TStar* star, const TNebula* nebula,
                                                   const TConstellation* cons,
                                                   std::optional<std::string_view> namesText,
                                                   const std::vector<sExtraName>& extras)
{
    auto index = std::make_unique<TNameIndex>();
    TNameIndex::sImpl& x = *index->impl_;
    // Empty catalogues are treated as missing, so nothing below reads records from them.
    x.star = star && star->count > 0 ? star : nullptr;
    x.nebula = nebula && nebula->count > 0 ? nebula : nullptr;
    x.cons = cons;

    std::vector<sNamesFileEntry> fileEntries;
    std::vector<sHipRun> runs;
    if (namesText) {
        std::string warning;
        if (ParseNames(*namesText, x.star, x.nebula, fileEntries, runs, warning))
            index->namesLoaded_ = true;
        // Copied even on success, where it may report damaged lines.
        index->warning_ = warning;
    }
    // ParseNames leaves the runs sorted by HIP number; only the copy by record needs sorting.
    x.hipByHip = runs;
    x.hipByRecord = runs;
    std::sort(x.hipByRecord.begin(), x.hipByRecord.end(),
              [](const sHipRun& a, const sHipRun& b) { return a.firstRecord < b.firstRecord; });

    // Greek letters and their spellings, from the star catalogue's tables.
    static const TStar kNoStars("");
    // Uses star, not x.star, so an empty star catalogue still supplies the Greek tables, and
    // kNoStars supplies them when star is null.
    const TStar& greekSource = star ? *star : kNoStars;
    for (int l = 1; l <= 24; ++l) {
        char buf[16];
        // greek[l] is GetBayer's first form of letter l, converted from Shift-JIS and folded like
        // a query. The third form, lower-cased, becomes the key in greekNames.
        greekSource.GetBayer(1, static_cast<unsigned short>(l * 100), buf);
        x.greek[l] = plat::FoldForSearch(plat::SjisToUtf8(buf));
        greekSource.GetBayer(3, static_cast<unsigned short>(l * 100), buf);
        x.greekNames[LowerAscii(buf)] = x.greek[l];
    }
    for (const sGreekAbbr& a : kGreekAbbr)
        x.greekShort[a.text] = x.greek[a.letter];
    for (const sGreekAbbr& a : kGreekAbbrDigitsOnly)
        x.greekDigitsOnly[a.text] = x.greek[a.letter];
    // Genitives read as abbreviations ("Lyrae" is "Lyr").
    if (cons) {
        for (int c = 1; c <= kConsCount; ++c)
            x.consAbbr.insert(LowerAscii(cons->abbr[c]));
        for (const sNamesFileEntry& f : fileEntries) {
            if (f.kind == 'C' && f.field == "gen") {
                const std::string g = plat::FoldForSearch(f.text);
                const std::size_t blank = g.find(' ');
                // Genitives of three or more words, and empty ones, are skipped; Canonical only
                // looks for one word or two.
                if (g.empty() || (blank != std::string::npos && g.find(' ', blank + 1) != std::string::npos))
                    continue;  // genitives have one word or two
                x.genitives[g] = LowerAscii(cons->abbr[f.key]);
                if (blank != std::string::npos)
                    x.genitiveFirst.insert(g.substr(0, blank));
            }
        }
    }

    // Brightest star of each constellation.
    for (double& m : x.consMag)
        m = kNaN;
    if (x.star) {
        for (int i = 0; i < x.star->count; ++i) {
            const sCatStar r = x.star->Record(i);
            if (r.cons >= 1 && r.cons <= kConsCount && r.mag < 9990) {
                const double m = r.mag / 100.0;
                // Keeps the smallest magnitude; the NaN test lets the first known star set the
                // value.
                if (std::isnan(x.consMag[r.cons]) || m < x.consMag[r.cons])
                    x.consMag[r.cons] = m;
            }
        }
    }

    x.entries.reserve(fileEntries.size() + 30000);
    // Stars: Bayer letters and Flamsteed numbers of the records, the built-in names.
    if (x.star) {
        for (int i = 0; i < x.star->count; ++i) {
            const sCatStar r = x.star->Record(i);
            // Stars without a constellation 1..89, or without both Bayer and Flamsteed, get no
            // designation here. Their built-in or file names are added further down.
            if (!cons || r.cons < 1 || r.cons > kConsCount || (r.bayer == 0 && r.flam <= 0))
                continue;
            const std::string abbr = cons->abbr[r.cons];
            const std::int64_t key = MagKey(r.mag < 9990 ? r.mag / 100.0 : kNaN);
            const int letter = r.bayer / 100;
            if (letter >= 1 && letter <= 24) {
                std::string raw = x.greek[letter];
                if (r.bayer % 100)
                    raw += std::to_string(r.bayer % 100);
                raw += ' ';
                raw += abbr;
                // LowerAscii is enough for the canonical text, because greek[] is already folded
                // the way Canonical folds a typed letter.
                x.Add(kNameStar, i, raw, LowerAscii(raw), key);
            }
            if (r.flam > 0) {
                const std::string raw = std::to_string(r.flam) + " " + abbr;
                x.Add(kNameStar, i, raw, LowerAscii(raw), key);
            }
        }
        for (int row = 0; row < x.star->namedCount; ++row) {
            const int rec = x.star->index[row];
            // A negative index marks a built-in name row without a record.
            if (rec >= 0)
                x.Add(kNameStar, rec, x.star->nameSci[row], x.Canonical(x.star->nameSci[row]),
                      MagKey(x.StarMag(rec)));
        }
    }
    // Deep-sky objects: designations and the built-in popular names.
    if (x.nebula) {
        for (int i = 0; i < x.nebula->count; ++i) {
            const sCatNebula r = x.nebula->Record(i);
            const double mag = x.NebulaMag(i);
            // Numbers 1..9999 are NGC and 10000..19999 are IC: num 10434 gives canonical "ic 434".
            // The raw text is the catalogue's own number text.
            if (r.num >= 1 && r.num < 20000) {
                const bool ic = r.num >= 10000;
                const int n = ic ? r.num - 10000 : r.num;
                x.Add(kNameDeepSky, i, x.nebula->GetCatalogNo(i),
                      (ic ? "ic " : "ngc ") + std::to_string(n),
                      DesignationKey(ic ? kCatIc : kCatNgc, n), true);
            }
            const std::string label = x.nebula->GetMessier(i);
            if (!label.empty()) {
                const std::string canon = x.Canonical(label);
                long long n = 0;
                // A label folding to "m n" gets a Messier key with its number. Other labels are
                // keyed by record number in the label band.
                const bool messier = canon.size() > 2 && canon.compare(0, 2, "m ") == 0
                                     && ParseSmall(std::string_view(canon).substr(2), n);
                x.Add(kNameDeepSky, i, label, canon,
                      messier ? DesignationKey(kCatMessier, n) : DesignationKey(kCatLabel, i), true);
            }
            const std::string name = x.nebula->GetName(i, 1);
            if (!name.empty())
                x.Add(kNameDeepSky, i, name, x.Canonical(name), MagKey(mag));
        }
    }
    // Constellations: abbreviation and the built-in Latin name.
    if (cons) {
        for (int c = 1; c <= kConsCount; ++c) {
            const std::int64_t key = MagKey(x.consMag[c]);
            // Each constellation is found by abbreviation and by Latin name, both keyed by its
            // brightest star.
            x.Add(kNameConstellation, c, cons->abbr[c], LowerAscii(cons->abbr[c]), key);
            x.Add(kNameConstellation, c, cons->nameSci[c], x.Canonical(cons->nameSci[c]), key);
        }
    }
    // The names file.
    for (const sNamesFileEntry& f : fileEntries) {
        if (f.kind == 'S' && x.star) {
            const std::int64_t magKey = MagKey(x.StarMag(f.key));
            // An hd field becomes a designation only as "HD " plus digits. Any other hd text is
            // ignored and gets no entry.
            if (f.field == "hd") {
                long long n = 0;
                if (f.text.size() > 3 && f.text.compare(0, 3, "HD ") == 0 && ParseSmall(f.text.substr(3), n))
                    x.Add(kNameStar, f.key, f.text, "hd " + std::to_string(n), DesignationKey(kCatHd, n), true);
                continue;
            }
            // The pool size before Add is where Add appends the raw text, so the name maps can
            // point at it without a second copy.
            const std::size_t before = x.rawPool.size();
            x.Add(kNameStar, f.key, f.text, x.Canonical(f.text), magKey, false,
                  f.field.size() == 2 ? f.field : std::string_view());
            const auto slice = std::make_pair(static_cast<std::uint32_t>(before),
                                              static_cast<std::uint16_t>(f.text.size()));
            // emplace keeps the first name a field gives an object; later ones are still found but
            // not shown as the common name.
            if (f.field == "name")
                x.starCommon.emplace(f.key, slice);
            else if (f.field == "bayer")
                x.starLatinBayer.emplace(f.key, slice);
        } else if (f.kind == 'N' && x.nebula) {
            const std::size_t before = x.rawPool.size();
            x.Add(kNameDeepSky, f.key, f.text, x.Canonical(f.text), MagKey(x.NebulaMag(f.key)), false,
                  f.field.size() == 2 ? f.field : std::string_view());
            if (f.field == "name")
                x.nebulaCommon.emplace(f.key, std::make_pair(static_cast<std::uint32_t>(before),
                                                             static_cast<std::uint16_t>(f.text.size())));
        } else if (f.kind == 'C' && cons) {
            const std::size_t before = x.rawPool.size();
            x.Add(kNameConstellation, f.key, f.text, x.Canonical(f.text), MagKey(x.consMag[f.key]),
                  false, f.field.size() == 2 ? f.field : std::string_view());
            if (f.field == "name")
                x.consCommon.emplace(f.key, std::make_pair(static_cast<std::uint32_t>(before),
                                                           static_cast<std::uint16_t>(f.text.size())));
        }
    }
    // Objects without a name from the file keep the built-in one.
    if (x.star) {
        // Built-in names for objects the file did not name. They are appended to rawPool only as
        // common-name text; their entries were added above.
        for (int row = 0; row < x.star->namedCount; ++row) {
            const int rec = x.star->index[row];
            if (rec >= 0 && !x.starCommon.count(rec)) {
                const std::size_t len = std::strlen(x.star->nameSci[row]);
                x.starCommon.emplace(rec, std::make_pair(static_cast<std::uint32_t>(x.rawPool.size()),
                                                         static_cast<std::uint16_t>(len)));
                x.rawPool.append(x.star->nameSci[row], len);
            }
        }
    }
    if (x.nebula) {
        for (int i = 0; i < x.nebula->count; ++i) {
            // Records whose nameIndex is 0 are skipped.
            if (x.nebula->nameIndex[i] == 0 || x.nebulaCommon.count(i))
                continue;
            const std::string name = x.nebula->GetName(i, 1);
            if (name.empty())
                continue;
            x.nebulaCommon.emplace(i, std::make_pair(static_cast<std::uint32_t>(x.rawPool.size()),
                                                     static_cast<std::uint16_t>(name.size())));
            x.rawPool += name;
        }
    }
    if (cons) {
        for (int c = 1; c <= kConsCount; ++c) {
            if (x.consCommon.count(c))
                continue;
            // Includes the Caput/Cauda suffix, so the two Serpens entries show different common
            // names.
            const std::string name = cons->GetNameSciA(c);
            x.consCommon.emplace(c, std::make_pair(static_cast<std::uint32_t>(x.rawPool.size()),
                                                   static_cast<std::uint16_t>(name.size())));
            x.rawPool += name;
        }
    }
    // The catalogue pools are final from here on, and MemoryBytes counts capacities.
    x.entries.shrink_to_fit();
    x.canonPool.shrink_to_fit();
    x.rawPool.shrink_to_fit();

    std::vector<sExtraName> sorted = extras;
    // Stable by kind, so each kind's extras keep their given order. Each SetExtras call keeps the
    // kinds installed before it, so all groups accumulate.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const sExtraName& a, const sExtraName& b) { return a.kind < b.kind; });
    for (std::size_t i = 0; i < sorted.size();) {
        std::size_t j = i;
        while (j < sorted.size() && sorted[j].kind == sorted[i].kind)
            ++j;
        index->SetExtras(sorted[i].kind, std::vector<sExtraName>(sorted.begin() + static_cast<long>(i),
                                                                 sorted.begin() + static_cast<long>(j)));
        i = j;
    }
    return index;
}

// Replaces every extra of one kind with the given list and keeps the others. Kept extras go first,
// in order, with their folded texts reused; the new ones follow with kind forced to kind and are
// folded here.
void TNameIndex::SetExtras(int kind, const std::vector<sExtraName>& extras)
{
    sImpl& x = *impl_;
    // The names of the other kinds keep their order and their folded texts
    // (folding a million imported bodies' names again at every change of
    // the bodies' magnitudes would take a second).
    std::vector<sExtraName> kept;
    std::vector<const sEntry*> keptEntry; // of each kept name: its entry, or null
    {
        // Maps each old extra position to its entry. Positions without an entry stay null; their
        // names folded to nothing.
        std::vector<const sEntry*> entryOf(x.extras.size(), nullptr);
        for (const sEntry& e : x.extraEntries)
            entryOf[static_cast<std::size_t>(e.index)] = &e;
        for (std::size_t i = 0; i < x.extras.size(); ++i)
            if (x.extras[i].kind != kind) {
                kept.push_back(std::move(x.extras[i]));
                keptEntry.push_back(entryOf[i]);
            }
    }
    const std::size_t reused = kept.size();
    for (const sExtraName& e : extras) {
        kept.push_back(e);
        kept.back().kind = kind;
    }
    x.extras.swap(kept);
    // Names of one object share the slot of its first name (a million
    // imported bodies: looked up, not compared pairwise).
    x.extraSlot.assign(x.extras.size(), 0);
    std::unordered_map<std::uint64_t, std::uint32_t> firstSlot;
    firstSlot.reserve(x.extras.size());
    for (std::size_t i = 0; i < x.extras.size(); ++i) {
        const std::uint64_t object = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x.extras[i].kind)) << 32)
                                     | static_cast<std::uint32_t>(x.extras[i].index);
        x.extraSlot[i] = firstSlot.emplace(object, static_cast<std::uint32_t>(i)).first->second;
    }
    // The old pools are moved out and kept, so views into them stay valid while the new pools are
    // filled.
    const std::vector<sEntry> oldEntries = std::move(x.extraEntries);
    const std::string oldCanon = std::move(x.extraCanon), oldRaw = std::move(x.extraRaw);
    x.extraEntries.clear();
    x.extraCanon.clear();
    x.extraRaw.clear();
    for (std::size_t i = 0; i < x.extras.size(); ++i) {
        const sExtraName& e = x.extras[i];
        std::string_view raw, canon;
        std::string folded;
        // Kept extras occupy the first reused positions because they were pushed before the new
        // ones.
        if (i < reused) {
            const sEntry* old = keptEntry[i];
            if (!old)
                continue; // a name that folds to nothing
            canon = std::string_view(oldCanon).substr(old->canonOff, old->canonLen);
            raw = std::string_view(oldRaw).substr(old->rawOff, old->rawLen);
        } else {
            raw = e.name;
            // New names are cut to kMaxNameBytes before folding, as names-file texts are limited.
            if (raw.size() > kMaxNameBytes)
                raw = raw.substr(0, kMaxNameBytes);
            folded = x.Canonical(raw);
            canon = folded;
        }
        if (canon.empty())
            continue;
        sEntry s{};
        s.canonOff = static_cast<std::uint32_t>(x.extraCanon.size());
        s.canonLen = static_cast<std::uint16_t>(canon.size());
        x.extraCanon += canon;
        s.rawOff = static_cast<std::uint32_t>(x.extraRaw.size());
        s.rawLen = static_cast<std::uint16_t>(raw.size());
        x.extraRaw += raw;
        s.kind = static_cast<std::uint8_t>(e.kind);
        s.extra = true;
        // The new position, which the entry's slot and Describe use to reach the extra.
        s.index = static_cast<std::int32_t>(i);
        s.key = MagKey(e.mag);
        x.extraEntries.push_back(s);
    }
}

std::string TNameIndex::Canonical(std::string_view text) const { return impl_->Canonical(text); }

std::size_t TNameIndex::EntryCount() const
{
    return impl_->entries.size() + impl_->extraEntries.size();
}

std::size_t TNameIndex::MemoryBytes() const
{
    const sImpl& x = *impl_;
    // An estimate: vectors and strings by capacity, hash maps by a rough per-node size.
    std::size_t bytes = sizeof(sImpl) + x.entries.capacity() * sizeof(sEntry) + x.canonPool.capacity()
                        + x.rawPool.capacity() + x.extraEntries.capacity() * sizeof(sEntry)
                        + x.extraCanon.capacity() + x.extraRaw.capacity()
                        + (x.hipByHip.capacity() + x.hipByRecord.capacity()) * sizeof(sHipRun);
    // Hash maps: a node and a bucket pointer per element, roughly.
    const std::size_t node = sizeof(void*) * 2 + sizeof(int) + 8 + sizeof(void*);
    bytes += (x.starCommon.size() + x.nebulaCommon.size() + x.consCommon.size()
              + x.starLatinBayer.size())
             * node;
    for (const auto* map : {&x.greekNames, &x.greekShort, &x.greekDigitsOnly, &x.genitives})
        for (const auto& w : *map)
            bytes += node + w.first.capacity() + w.second.capacity() + 2 * sizeof(std::string);
    bytes += (x.consAbbr.size() + x.genitiveFirst.size()) * (node + sizeof(std::string));
    return bytes;
}

// ------------------------------------------------------------------ search

namespace {

void SplitWords(std::string_view s, std::vector<std::string_view>& out)
{
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find(' ', i);
        if (j == std::string_view::npos)
            j = s.size();
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j + 1;
    }
}

// Every query word starts a different word of the name (longest query words
// placed first).
bool WordsStartWords(std::string_view name, const std::vector<std::string_view>& query,
                     std::vector<std::string_view>& nameWords, std::vector<char>& used)
{
    SplitWords(name, nameWords);
    used.assign(nameWords.size(), 0);
    for (std::string_view q : query) {
        bool found = false;
        for (std::size_t k = 0; k < nameWords.size(); ++k) {
            if (!used[k] && nameWords[k].substr(0, q.size()) == q) {
                used[k] = 1;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

struct sCandidate {
    int rank;
    // Lets an English or designation name beat a translated one of the same rank.
    int english;  // 0 when the name is English or a designation
    std::int64_t key;
    const sEntry* entry;
    // With a null entry, the candidate is a star found by HIP number; hipRecord is its record and
    // hip its number.
    int hipRecord;  // >= 0: a star found by its HIP number (entry null)
    long long hip;
};

// Picks the better name for one object: lower rank first, then English. The key plays no part,
// since all names of one object share it or nearly so.
bool Better(const sCandidate& a, const sCandidate& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank;
    return a.english < b.english;
}

} // namespace

std::vector<sNameMatch> TNameIndex::Find(std::string_view typed, std::size_t limit) const
{
    const sImpl& x = *impl_;
    std::vector<sNameMatch> result;
    // A zero limit returns nothing without folding the query.
    if (limit == 0)
        return result;
    const std::string q = x.Canonical(typed);
    if (q.empty())
        return result;
    std::vector<std::string_view> qWords;
    SplitWords(q, qWords);
    std::vector<std::string_view> byLength = qWords;
    std::sort(byLength.begin(), byLength.end(),
              [](std::string_view a, std::string_view b) { return a.size() > b.size(); });

    // One slot per object (stars, deep-sky records, constellations,
    // extras), stamped per search so nothing has to be cleared.
    const std::size_t nStar = x.star ? static_cast<std::size_t>(x.star->count) : 0;
    const std::size_t nNebula = x.nebula ? static_cast<std::size_t>(x.nebula->count) : 0;
    const std::size_t nSlots = nStar + nNebula + kConsCount + 1 + x.extras.size();
    // A slot holds a candidate only when its stamp equals the current generation, so the arrays
    // need no clearing between searches. When the counter wraps to 0 the stamps are cleared once.
    thread_local std::vector<std::uint32_t> stamp;
    thread_local std::vector<std::uint32_t> at;
    thread_local std::uint32_t generation = 0;
    if (stamp.size() < nSlots) {
        stamp.assign(nSlots, 0);
        at.assign(nSlots, 0);
    }
    if (++generation == 0) {
        std::fill(stamp.begin(), stamp.end(), 0);
        generation = 1;
    }
    std::vector<sCandidate> list;
    list.reserve(256);
    auto slotOf = [&](const sEntry& e) -> std::size_t {
        if (e.extra)
            return nStar + nNebula + kConsCount + 1 + x.extraSlot[static_cast<std::size_t>(e.index)];
        switch (e.kind) {
        case kNameStar:
            return static_cast<std::size_t>(e.index);
        case kNameDeepSky:
            return nStar + static_cast<std::size_t>(e.index);
        default:
            return nStar + nNebula + static_cast<std::size_t>(e.index);
        }
    };
    // The first candidate of a slot is appended; later ones replace it only when Better.
    auto offerAt = [&](std::size_t slot, const sCandidate& c) {
        if (stamp[slot] != generation) {
            stamp[slot] = generation;
            at[slot] = static_cast<std::uint32_t>(list.size());
            list.push_back(c);
        } else if (Better(c, list[at[slot]])) {
            list[at[slot]] = c;
        }
    };
    std::vector<std::string_view> nameWords;
    std::vector<char> used;
    const bool oneWord = qWords.size() == 1;
    auto scan = [&](const std::vector<sEntry>& entries) {
        for (const sEntry& e : entries) {
            const std::string_view name = x.Canon(e);
            // A name shorter than a one-word query cannot contain it.
            if (name.size() < q.size() && oneWord)
                continue;
            int rank = -1;
            // One word ranks as exact, prefix, word prefix (the query follows a blank somewhere)
            // or substring. Example for "lyr": "lyr" is exact, "lyra" prefix, "alpha lyr" word
            // prefix, "polyra" substring.
            if (oneWord) {
                std::size_t pos = name.find(q);
                if (pos == std::string_view::npos)
                    continue;
                if (pos == 0)
                    rank = name.size() == q.size() ? kRankExact : kRankPrefix;
                else {
                    rank = kRankSubstring;
                    for (; pos != std::string_view::npos; pos = name.find(q, pos + 1)) {
                        if (name[pos - 1] == ' ') {
                            rank = kRankWordPrefix;
                            break;
                        }
                    }
                }
            } else {
                // Every query word must occur somewhere, longest first since it fails soonest. The
                // rank then comes from the whole query: equal, prefix, every word starting a
                // different name word, or a substring. Example: "great neb" in "orion great
                // nebula" is a word prefix.
                bool all = true;
                for (std::string_view w : byLength) {
                    if (name.find(w) == std::string_view::npos) {
                        all = false;
                        break;
                    }
                }
                if (!all)
                    continue;
                if (name == q)
                    rank = kRankExact;
                else if (name.substr(0, q.size()) == q)
                    rank = kRankPrefix;
                else if (WordsStartWords(name, byLength, nameWords, used))
                    rank = kRankWordPrefix;
                else if (name.find(q) != std::string_view::npos)
                    rank = kRankSubstring;
                else
                    continue;
            }
            const int english = e.lang[0] && !(e.lang[0] == 'e' && e.lang[1] == 'n') ? 1 : 0;
            offerAt(slotOf(e), sCandidate{rank, english, e.key, &e, -1, 0});
        }
    };
    scan(x.entries);
    scan(x.extraEntries);

    // "HIP n": the star with that number, then the numbers that start with
    // n, in numeric order.
    long long hip = 0;
    // "hip n" with no leading zero and at most 6 digits. After the exact number, longer numbers
    // starting with n are tried in numeric order until limit stars are found. Example: "hip 12"
    // tries 12, then 120..129, 1200..1299, up to 129999.
    if (x.star && qWords.size() == 2 && qWords[0] == "hip" && qWords[1][0] != '0'
        && qWords[1].size() <= 6 && ParseSmall(qWords[1], hip)) {
        std::size_t found = 0;
        auto offerHip = [&](long long h, int rank) {
            const int rec = x.RecordOfHip(h);
            if (rec < 0)
                return;
            ++found;
            // Uses the star's record slot, so a star found both by name and by HIP number keeps
            // the better candidate.
            offerAt(static_cast<std::size_t>(rec), sCandidate{rank, 0, DesignationKey(kCatHip, h), nullptr, rec, h});
        };
        offerHip(hip, kRankExact);
        long long lo = hip, hi = hip + 1;
        for (int k = static_cast<int>(qWords[1].size()); k < 6 && found < limit; ++k) {
            lo *= 10;
            hi *= 10;
            for (long long h = lo; h < hi && found < limit; ++h)
                offerHip(h, kRankPrefix);
        }
    }

    auto objectOf = [&](const sCandidate& c) {
        return c.entry ? std::make_pair(x.ObjectKind(*c.entry), x.ObjectIndex(*c.entry))
                       : std::make_pair(static_cast<int>(kNameStar), c.hipRecord);
    };
    // Final order: rank, then key (magnitude or designation), then object, so ties still give a
    // fixed order.
    auto order = [&](const sCandidate& a, const sCandidate& b) {
        if (a.rank != b.rank)
            return a.rank < b.rank;
        if (a.key != b.key)
            return a.key < b.key;
        return objectOf(a) < objectOf(b);
    };
    const std::size_t n = std::min(limit, list.size());
    // Sorts only the first n; the rest of the candidates stay unordered and are dropped.
    std::partial_sort(list.begin(), list.begin() + static_cast<long>(n), list.end(), order);
    for (std::size_t i = 0; i < n; ++i) {
        const sCandidate& c = list[i];
        if (c.entry) {
            result.push_back(x.Describe(*c.entry, c.rank));
            continue;
        }
        // A HIP candidate has no entry, so a plain star entry is made for Describe, and the shown
        // name becomes "HIP n".
        sEntry e{};
        e.kind = kNameStar;
        e.index = c.hipRecord;
        sNameMatch m = x.Describe(e, c.rank);
        m.name = "HIP " + std::to_string(c.hip);
        result.push_back(m);
    }
    return result;
}

// Matches whole canonical names ignoring blanks, so a typed "ngc 70 00" still finds "ngc 7000".
// Only kinds whose bit is set in kinds count.
std::optional<sNameMatch> TNameIndex::FindWhole(std::string_view typed, unsigned kinds) const
{
    const sImpl& x = *impl_;
    const std::string q = x.Canonical(typed);
    if (q.empty())
        return std::nullopt;
    std::string bare;
    for (char c : q)
        if (c != ' ')
            bare += c;
    auto sameBare = [&](std::string_view name) {
        std::size_t k = 0;
        for (char c : name) {
            if (c == ' ')
                continue;
            if (k >= bare.size() || bare[k] != c)
                return false;
            ++k;
        }
        return k == bare.size();
    };
    auto allowed = [&](int kind) { return kind >= 0 && kind < 32 && (kinds >> kind) & 1u; };
    // Class of an exact match: lower wins; then the order within the class.
    struct sPick {
        // Classes: deep-sky designations 0, bodies and satellites 1, stars 2 (brighter first,
        // unknown magnitude treated as 1e9), other deep-sky names 3, constellations 4, anything
        // else 5. Within a class the smaller magnitude, then the smaller index, wins. Outside
        // stars mag stays 0, so the index decides.
        int cls = 99;
        double mag = 0;
        int index = 0;
        const sEntry* entry = nullptr;
    } pick;
    auto consider = [&](const sEntry& e) {
        const int kind = x.ObjectKind(e);
        if (!allowed(kind) || !sameBare(x.Canon(e)))
            return;
        int cls;
        double mag = 0;
        const int idx = x.ObjectIndex(e);
        // The designation flag is set on deep-sky designations and on HD entries. HD entries are
        // stars, so they still fall in class 2.
        if (kind == kNameDeepSky && e.designation)
            cls = 0;
        else if (kind == kNameBody || kind == kNameSatellite)
            cls = 1;
        else if (kind == kNameStar) {
            cls = 2;
            mag = x.StarMag(idx);
            if (std::isnan(mag))
                mag = 1e9;
        } else if (kind == kNameDeepSky)
            cls = 3;
        else if (kind == kNameConstellation)
            cls = 4;
        else
            cls = 5;
        const bool better = cls < pick.cls
                            || (cls == pick.cls && (mag < pick.mag || (mag == pick.mag && idx < pick.index)));
        if (better)
            pick = {cls, mag, idx, &e};
    };
    for (const sEntry& e : x.entries)
        consider(e);
    for (const sEntry& e : x.extraEntries)
        consider(e);
    if (pick.entry)
        return x.Describe(*pick.entry, kRankExact);
    // "HIP n" names every star of the catalogue.
    std::vector<std::string_view> qWords;
    SplitWords(q, qWords);
    long long hip = 0;
    // Reached only when no name matched. Unlike Find, any number of up to 9 digits is accepted,
    // leading zeros included.
    if (allowed(kNameStar) && qWords.size() == 2 && qWords[0] == "hip" && ParseSmall(qWords[1], hip)) {
        const int rec = x.RecordOfHip(hip);
        if (rec >= 0) {
            sEntry e{};
            e.kind = kNameStar;
            e.index = rec;
            sNameMatch m = x.Describe(e, kRankExact);
            m.name = "HIP " + std::to_string(hip);
            return m;
        }
    }
    return std::nullopt;
}
