#pragma once
// The user's object lists: "*.opt" files in the working folder's Option
// folder, a title word followed by entries of 15 comma-separated words
// (no, mark, fill, HHMMSS, sDDMMSS, colour, name, next, line, line colour and
// five reserved words). Plain C++, shared by the window and the commands.
//
// Titles and names keep the file's bytes: Shift-JIS, or UTF-8 where the
// file holds valid UTF-8 (the drawing and list layers decode them by that
// rule).
#include <string>
#include <utility>
#include <vector>

#include "render/atlas.h"

struct sSky;

// The eleventh word of an entry that follows an imported comet or minor
// planet: this prefix and the body's key (OrbitKey). Older readers take the
// word as reserved and the entry as the point it holds.
inline constexpr const char* kOptionOrbitPrefix = "orbit:";

// The tokenizer of the option files: words end at the nearer of a comma and
// a CR (whose following LF is skipped); without a comma or without a CR left,
// the word is the whole rest. Words are trimmed of blanks and control
// characters at both ends.
class TCsv {
public:
    TCsv() = default;
    void SetSrc(const std::string& text);
    std::string GetWord();
    bool GetEos() const { return pos_ >= src_.size(); }

private:
    // The rest is src_ from pos_ on. The next comma and CR at or after pos_
    // are remembered, so each byte is looked at once however long the text.
    std::string src_;
    std::size_t pos_ = 0;
    std::size_t comma_ = std::string::npos, cr_ = std::string::npos;
};

// The limits of one option file: larger files, or files of more entries,
// are read only up to them (the window) or refused (export-list).
constexpr std::size_t kOptionFileMaxBytes = 1u << 20;
constexpr int kOptionFileMaxEntries = 10000;
// The size limit as the messages say it ("1 MiB").
std::string OptionFileLimitText();

// Brings every line end to CR LF (a lone LF or CR becomes CR LF) and adds a
// final CR LF when the text does not end with one, so files written on any
// system read alike. A text with CR LF line ends is returned unchanged.
std::string ToCrLf(const std::string& text);

// The colour of a name of the colour table (exact upper-case match) as
// 0x00BBGGRR; any other word gives white.
int OptionColour(const std::string& name);

// The names of the colour table, in table order.
std::vector<std::string> OptionColourNames();

// A file that cannot be read as an option file (it counts as not found), or
// one read only up to the limits (its list is kept).
struct sOptionProblem {
    std::string file;    // the file's name
    int entry = 0;       // the entry (1-based) that failed, 0 for the file
    std::string problem; // what is wrong, one line
};

struct sOptionLists {
    std::vector<std::string> names; // list j (numbered from 1) is names[j - 1]
    std::vector<int> ids;           // the list numbers 1..n
    std::vector<sOptionSts> points; // every point, in reading order
    std::vector<sOptionProblem> problems;
};

// Reads one file's text: the title and the points of list `list`. False with
// the entry number and the problem when an entry is malformed (a number
// field that is not a whole number, a position that is not HHMMSS within
// 00:00:00..23:59:59 or sDDMMSS within -90:00:00..+90:00:00, a last entry
// with fewer than 15 words); false with entry 0 and "not an option file"
// for a text with NUL bytes, or with more than one non-empty line and no
// comma. Only the first kOptionFileMaxEntries entries are read; `cut` (when
// given) tells whether more followed.
bool ParseOptionText(const std::string& text, int list, std::string& title,
                     std::vector<sOptionSts>& points, int& badEntry, std::string& problem,
                     bool* cut = nullptr);

// The window reads at most this many option files, the first in name order.
constexpr std::size_t kMaxOptionFiles = TAtlas::kMaxLists;

// What is said when a folder holds `count` option files, more than
// kMaxOptionFiles: "holds N option files; the window reads only the first
// 1000 (in name order)".
std::string OptionFilesOverLimit(std::size_t count);

// Reads the option files of `dir` in name order (at most kMaxOptionFiles,
// folders skipped); malformed ones are left out and reported, and so is a
// folder holding more files (once, as the problem of "Option folder"). Of a
// file beyond the limits the whole entries within the first
// kOptionFileMaxBytes and the first kOptionFileMaxEntries are read, and the
// file is reported.
sOptionLists ReadOptionFiles(const std::string& dir);

// Gives the lists to the atlas (SetOptList, SetOptSts).
void HandOptionLists(const sOptionLists& lists, TAtlas& atlas);

// The atlas entries (their index in atlas.opt) that follow an imported body
// of `sky`'s orbit catalogue, with that body's index; entries whose body is
// not imported (any more) keep their stored place.
std::vector<std::pair<int, std::size_t>> OrbitOptionEntries(const TAtlas& atlas, const sSky& sky);
// Moves those entries to their bodies' places at the sky's instant.
void MoveOrbitOptionEntries(TAtlas& atlas, const sSky& sky,
                            const std::vector<std::pair<int, std::size_t>>& entries);
