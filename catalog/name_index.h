#pragma once
// Finds objects by the names a user types: stars (proper names, Bayer letters
// spelled "α Lyr", "alf Lyr" or "alpha Lyrae", superscripts "ε1 Lyr",
// Flamsteed "10 UMa", "HD 172167", "HIP 91262"), deep-sky objects ("M 31",
// "NGC7000", "IC 434", popular names and their translations), constellations
// (name, genitive, abbreviation) and what the caller adds by name (bodies,
// option-list entries).
//
// Both sides are folded with plat::FoldForSearch (accents, case, width,
// direction marks), punctuation is read as blanks, Greek letter names and
// constellation genitives are read as the letter and the abbreviation, and
// a catalogue number may be written with or without a blank. A match is
// ranked exact, prefix, word prefix (every typed word starts a word of the
// name, in any order) or substring; within a rank named objects come by
// magnitude (brightest first) and catalogue designations by number.
//
// The names come from the catalogues themselves (designations, Bayer letters
// and Flamsteed numbers, the built-in names) and from the names file
// (Names.txt, made by tools/build_catalogs.py; its form is described in
// data/SOURCES.md). A missing or damaged names file leaves the index working
// on the catalogues alone, with one warning line (Warning()).
//
// Plain C++. BuildNameIndex may run on any thread; the catalogues it is given
// must stay alive and unchanged while the index is used. Find and FindWhole
// are const and may run from several threads; SetExtras must not run while
// another thread searches.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TStar;
class TNebula;
class TConstellation;

// The names file's name, in the working folder beside Star.dat.
inline constexpr const char* kNamesFile = "Names.txt";

// What a name leads to. 2..7 are the program's object-identity types (see
// sObjectId): the index is the Star.dat record, the body number 0..9, the
// Unsta.dat record, the satellite number 11..14, the imported comet's or
// minor planet's place in the orbit catalogue.
enum eNameKind {
    kNameStar = 2,
    kNameBody = 3,
    kNameDeepSky = 4,
    kNameSatellite = 5,
    kNameComet = 6,
    kNameMinorPlanet = 7,
    kNameConstellation = 8,  // index 1..89 (74 Serpens Caput, 89 Serpens Cauda)
    kNameOption = 9,         // an entry of the user's option lists, as the caller numbers them
};

// How a name matched, best first.
enum eNameRank {
    kRankExact = 0,
    kRankPrefix = 1,
    kRankWordPrefix = 2,
    kRankSubstring = 3,
};

// One object found. Angles J2000.0 in radians; NaN where the index does not
// know them (bodies, option entries added without a position).
struct sNameMatch {
    int kind = 0;            // eNameKind
    int index = 0;
    int rank = kRankExact;   // eNameRank of the best of its names
    std::string name;        // the name that matched, as written (UTF-8)
    std::string lang;        // its language code ("fr", "ja" ...), empty for English and designations
    std::string designation; // "M31", "NGC7000", "α Lyr", "10 UMa", "HIP 91262", "Lyr"; may be empty
    std::string common;      // the English name ("Vega", "Andromeda Galaxy", "Lyra"); may be empty
    double mag;              // magnitude (a constellation: its brightest star); NaN when none
    double ra;
    double dec;
};

// A name the caller adds: a body (type 3 or 5, the name TPlanet gives), an
// option-list entry (kNameOption) or any other object.
struct sExtraName {
    int kind = kNameOption;
    int index = 0;
    std::string name;  // UTF-8
    double mag;        // NaN when unknown (sorted after every magnitude)
    double ra;         // NaN when unknown
    double dec;
};

class TNameIndex {
public:
    // Longest query looked at, in bytes after folding; a longer one is cut.
    static constexpr std::size_t kMaxQuery = 256;
    // Longest typed text read at all, in bytes; the rest is ignored unread.
    static constexpr std::size_t kMaxTyped = 4096;
    // Largest names file read; a larger one counts as damaged.
    static constexpr std::size_t kMaxNamesFile = 16u << 20;

    TNameIndex();
    ~TNameIndex();
    TNameIndex(const TNameIndex&) = delete;
    TNameIndex& operator=(const TNameIndex&) = delete;

    // Empty when the names file was read whole; otherwise one line for the
    // user ("Names.txt is missing: ...").
    const std::string& Warning() const { return warning_; }
    // True when names from the names file are in the index.
    bool NamesLoaded() const { return namesLoaded_; }

    // Replaces every extra name of `kind` (bodies at a new instant, option
    // lists after a reload).
    void SetExtras(int kind, const std::vector<sExtraName>& extras);

    // Up to `limit` objects for what the user typed, best first, each object
    // once. Empty for an empty (or all-blank, or undecodable) query. Each
    // searching thread keeps a scratch slot of 8 bytes per object (about
    // 1 MB for the shipped catalogues) between searches.
    std::vector<sNameMatch> Find(std::string_view typed, std::size_t limit) const;

    // The one object whose name equals the text as a whole (folded, blanks
    // ignored: "M 31" is "M31"; never a prefix). Between several: deep-sky
    // designations, then bodies and satellites, then stars (the brightest),
    // then deep-sky popular names (the first record), then constellations,
    // then extras of other kinds. Only kinds in `kinds` (a bit 1 << kind
    // for each) are considered.
    std::optional<sNameMatch> FindWhole(std::string_view typed, unsigned kinds = ~0u) const;

    // Number of names held and an estimate of the memory they take.
    std::size_t EntryCount() const;
    std::size_t MemoryBytes() const;

    // The text the index compares: folded, punctuation as blanks, Greek
    // letter names as letters, genitives as abbreviations, catalogue numbers
    // split from their catalogue ("m 31"). Exposed for the tests.
    std::string Canonical(std::string_view text) const;

private:
    friend std::unique_ptr<TNameIndex> BuildNameIndex(const TStar*, const TNebula*,
                                                      const TConstellation*,
                                                      const std::string&,
                                                      const std::vector<sExtraName>&);
    friend std::unique_ptr<TNameIndex> BuildNameIndexFromText(const TStar*, const TNebula*,
                                                              const TConstellation*,
                                                              std::optional<std::string_view>,
                                                              const std::vector<sExtraName>&);
    struct sImpl;
    std::unique_ptr<sImpl> impl_;
    std::string warning_;
    bool namesLoaded_ = false;
};

// Builds the index from the catalogues (each may be null: its names are then
// not found), the names file at `namesPath` (missing or damaged: a warning,
// see Warning()) and extra names (bodies; more may be set later with
// SetExtras). Takes some milliseconds; run it on a worker thread or when the
// first search is made.
std::unique_ptr<TNameIndex> BuildNameIndex(const TStar* star, const TNebula* nebula,
                                           const TConstellation* cons,
                                           const std::string& namesPath,
                                           const std::vector<sExtraName>& extras = {});

// The same from the names file's text already read (nullopt: no file).
std::unique_ptr<TNameIndex> BuildNameIndexFromText(const TStar* star, const TNebula* nebula,
                                                   const TConstellation* cons,
                                                   std::optional<std::string_view> namesText,
                                                   const std::vector<sExtraName>& extras = {});
