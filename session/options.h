#pragma once
// The program's one command-line grammar, shared by the window and every
// headless command:
//
//   orvane3 [--workdir DIR] [--place N | --help | --version]
//   orvane3 [--workdir DIR] COMMAND [ARGS...]
//
// A value is the next argument or follows "=" ("--lon=-3.5"); an empty value
// is refused. Flags take no value. Only options declared repeatable may be
// given twice. Words not beginning with "--" are the command's positional
// arguments. "--workdir" is accepted among every command's options too.
//
// Exit statuses of every command: 0 done; 2 the command line (or an input
// file named on it) is wrong; 1 the work failed after the arguments were
// accepted. Every failure prints exactly one line on standard error.
#include <cstddef>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace opt {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

enum class Kind { Value, Flag, Repeatable };

// One option, declared once: the parser knows it by its name and kind, and
// usage texts are made from its value's name and its help line.
struct OptionDef {
    const char* name; // without the leading "--"
    Kind kind;
    const char* value = "";     // the value's name in usage texts ("DEG"); "" for a flag
    const char* help = nullptr; // the help line; none keeps the option out of usage texts
    bool required = false;      // written without brackets in a usage line
};
using OptionList = std::span<const OptionDef>;

// Options of the program and of every command.
inline constexpr OptionDef kWorkdirOption = {"workdir", Kind::Value, "DIR",
                                             "the working folder (default $XDG_DATA_HOME/orvane3)"};
inline constexpr OptionDef kHelpOption = {"help", Kind::Flag, "", "show this help and exit"};

// The program's own options, before a command name: --workdir, and the
// window's options that a command refuses.
inline constexpr OptionDef kProgramOptions[] = {
    kWorkdirOption,
    {"place", Kind::Value, "N",
     "start with place N of the system file, without the opening dialog"},
    kHelpOption,
    {"version", Kind::Flag, "", "show the version and exit"}};

// Numbers: optional sign, digits, optional fraction, optional exponent; no
// blanks, no hexadecimal, no inf/nan. A value too small for a double reads as
// zero; one too large is refused.
bool ParseNumber(const std::string& s, double& v);

// A calendar date and time of day in UT.
struct sDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// "YYYY-MM-DD[T| ]HH:MM[:SS][Z]", years 0000..9999; the Julian leap rule up
// to 1582 and the Gregorian one after; the dropped days 1582-10-05..14 are
// refused.
bool ParseDate(const std::string& s, sDateTime& d);
double DateToMjd(const sDateTime& d);

// The arguments of one command after its name.
class Args {
public:
    // Parses `args` against the declared options; at most maxPositional
    // words. False with a one-line message naming the argument.
    bool Parse(const std::vector<std::string>& args, const std::vector<OptionDef>& defs,
               std::size_t maxPositional, std::string& err);

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The (last) value, "" when absent.
    std::string Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

    // Typed values. When the option is absent `v` keeps its default and the
    // result is true; a malformed or out-of-range value gives false and a
    // message naming the option and the accepted range.
    bool Number(const char* name, double lo, double hi, double& v, std::string& err) const;
    bool Integer(const char* name, long lo, long hi, int& v, std::string& err) const;
    // A required date; false with a message when absent or malformed.
    bool Date(const char* name, double& mjd, std::string& err) const;

private:
    std::map<std::string, std::vector<std::string>> values_;
    std::vector<std::string> positional_;
};

// The observing place of a command.
struct sPlaceArgs {
    std::string name;   // the default place's name; "" when --lon, --lat or --height was given
    double lon = 0;     // degrees, east positive
    double lat = 0;     // degrees
    double height = 0;  // metres
    double zone = 0;    // hours, east positive
    int summer = 0;     // whole hours
    bool given = false; // any of the place options was given
};

// The place options every command that takes a place declares; ReadPlace
// reads them.
inline constexpr OptionDef kPlaceOptions[] = {
    {"lon", Kind::Value, "DEG", "the place's longitude in degrees, east positive"},
    {"lat", Kind::Value, "DEG", "the place's latitude in degrees, north positive"},
    {"height", Kind::Value, "M", "the place's height above sea level in metres"},
    {"zone", Kind::Value, "H", "the time zone in hours, east of Greenwich positive"},
    {"summer", Kind::Value, "H", "summer time in whole hours"}};

// Starts from the first default place of the system file (Old Greenwich
// Observatory) and reads --lon -180..180, --lat -90..90, --height
// -1000..8848, --zone -12..14 and --summer 0..3 (whole hours).
bool ReadPlace(const Args& a, sPlaceArgs& p, std::string& err);

// The program's own arguments, before a command name.
struct sProgramArgs {
    std::string workdir;                  // "" for the per-user folder
    std::string command;                  // the command's name (may be "")
    bool hasCommand = false;              // false for the window
    std::vector<std::string> commandArgs; // everything after the command name
    int place = 0;                        // --place N; 0 when not given
    bool help = false;
    bool version = false;
};

bool ParseProgramArgs(int argc, const char* const* argv, sProgramArgs& out, std::string& err);

// The working folder a command uses: its own --workdir, else the program's,
// else the per-user folder. False when both name one.
// False with the message when both name one (status 2), or when neither
// does and there is no per-user folder, HOME unset and XDG_DATA_HOME empty
// (status 1); `status` (when given) receives that exit status.
bool CommandWorkDir(const sProgramArgs& prog, const Args& a, std::string& dir, std::string& err,
                    int* status = nullptr);

} // namespace opt
