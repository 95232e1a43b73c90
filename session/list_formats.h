#pragma once
// Observing lists other programs write and read: the `.skylist` observing
// list, CSV with a header row, plain text name lists and JSON observing lists.
// Readers turn a file's bytes into rows (a label, names to look up, perhaps a
// position); the importer resolves them and writes option files; writers
// turn an option file's points back into each format. Plain C++ except the
// JSON reader (list_json.cpp), which uses QtCore's parser.
#include <cstddef>
#include <string>
#include <vector>

class TStar;
class TNebula;
class TNameIndex;
struct sSky;
struct sOptionSts;

namespace lists {

// Files larger than this are refused before reading them as a list.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// Lists with more rows than this are refused (each name is looked up in the
// catalogues).
constexpr std::size_t kMaxRows = 5000;
// A .skylist object's catalogue numbers read (the rest are ignored and
// counted in a note), and the names a .skylist file may ask to look up in
// all (beyond: the file is refused).
constexpr std::size_t kMaxNumbersPerObject = 16;
constexpr std::size_t kMaxLookups = 50000;
// The stem of an option file's name, in bytes.
constexpr std::size_t kMaxFileStem = 64;

// How the bytes of a list file are read: valid UTF-8 as UTF-8, anything
// else as Shift-JIS (Auto), or always as one encoding. Latin-1 is read as
// its Windows superset (code page 1252).
enum class Encoding { Auto, Utf8, ShiftJis, Latin1 };

enum class Format { SkyList, Csv, Text, Json };
const char* FormatName(Format f);

// One object of an input file.
struct sRow {
    std::string where;                // "line 7", "object 3": for messages
    std::string label;                // drawn beside the marker (UTF-8 or Shift-JIS)
    std::vector<std::string> lookups; // names to resolve, tried in order
    bool hasPos = false;              // the file gives the position itself
    double ra = 0, dec = 0;           // radians, J2000.0, when hasPos
    std::string problem;              // not empty: the row cannot be used
};

struct sList {
    std::string title; // "" when the file names no title (plain formats)
    std::vector<sRow> rows;
};

struct sRead {
    Format format = Format::Text;
    std::vector<sList> lists;
    std::vector<std::string> notes; // choices the reader made, for the user
};

// Reads a list file's bytes; the format is found from the content, the file
// name's extension only decides between CSV and plain text for a first line
// holding commas without a name column. Titles and labels come out as UTF-8
// without control characters. False with a one-line message for an empty or
// binary file, a CSV without a name column, malformed JSON, a .skylist file
// asking for too many look-ups.
bool ReadList(const std::string& bytes, const std::string& fileName, sRead& out,
              std::string& err, Encoding encoding = Encoding::Auto);

// A title or label without control characters: tab and line ends become
// blanks, the others (NUL, escape, DEL, C1 controls) are dropped.
std::string DropControls(const std::string& text);

// The JSON observing-list reader (list_json.cpp).
bool ReadJsonLists(const std::string& text, sRead& out, std::string& err);

// A sexagesimal or decimal angle: "05:32:24", "-7 24 10", "0h42m44.3s",
// "+41°16'09\"", "83.6". `value` is in the text's first unit (hours or
// degrees); `sexagesimal` tells whether the text had more than one part or
// unit letters. False when it is not a number of this shape or minutes or
// seconds reach 60.
bool ParseAngle(const std::string& text, double& value, bool& sexagesimal);

// The position text of an option file, rounded to the nearest second with
// carry: "HHMMSS" for a right ascension (radians), "sDDMMSS" for a
// declination (radians).
std::string RaField(double ra);
std::string DecField(double dec);

// A label or title ready for an option file: commas become ";", control
// characters go as DropControls says, blanks at both ends go, and the
// user-text rule applies (UTF-8 text becomes Shift-JIS where it can; other
// bytes are kept).
std::string OptionText(const std::string& text);

// The file name of a list: every byte outside [A-Za-z0-9._-] becomes "_";
// when any did, the stem ends with "-" and the first 8 hex digits of a hash
// of the title's bytes (an empty title too), so different titles never
// share a file. Number n > 1
// (for a later list of one import with the same name) adds "_n" before that
// ending. The stem is cut to 64 bytes so that the whole ending fits; ".opt"
// follows.
std::string OptionFileName(const std::string& title, int number = 1);

// One point to write.
struct sPoint {
    std::string label;
    double ra = 0, dec = 0; // radians, J2000.0
    std::string orbitKey;   // an imported body the entry follows (OrbitKey); empty for a fixed point
};

// The rows of a list resolved against the catalogues, duplicates (the same
// position to the second) kept once. Skipped rows are described in
// `skipped`, one line each.
struct sResolved {
    std::vector<sPoint> points;
    std::vector<std::string> skipped;
    int duplicates = 0;
};
// Names are looked up whole (FindObject), in `names` too when given, and
// last among `moving`'s imported comets and minor planets when given: such
// an entry keeps the body's key and its place at `moving`'s instant. Other
// bodies of the solar system are skipped (they move).
sResolved ResolveRows(const std::vector<sRow>& rows, const TStar* star, const TNebula* nebula,
                      const TNameIndex* names = nullptr, const sSky* moving = nullptr);

// The whole option file: title line and one entry per point, CR LF ends.
std::string OptionFileText(const std::string& title, const std::vector<sPoint>& points,
                           int mark, const std::string& colour);

// Writers. `star`/`nebula` let the `.skylist` writer add the catalogue number
// of labels that are designations the resolver knows. Text is UTF-8.
std::string WriteCsv(const std::vector<sOptionSts>& points);
std::string WriteSkyList(const std::vector<sOptionSts>& points, const TStar* star,
                         const TNebula* nebula);
std::string WriteText(const std::vector<sOptionSts>& points);

} // namespace lists
