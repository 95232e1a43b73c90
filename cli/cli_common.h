#pragma once
// Pieces shared by the headless commands: failure lines and exit statuses,
// the working folder and the sky of its catalogues, the offscreen drawing
// platform and PNG output.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_usage.h"
#include "session/options.h"
#include "catalog/object_id.h"
#include "session/sky.h"
#include "platform/constants.h"
#include "platform/qt/dc.h"

class TDIB;
class QGuiApplication;

namespace cli {

// One failure line "orvane3 WHO: MESSAGE" on standard error; returns status.
int Fail(const std::string& who, int status, const std::string& msg);

// A note for standard error ("orvane3 WHO: note: TEXT"), said when the
// command ends well; a failing command prints its one failure line only.
void Note(const std::string& who, const std::string& text);
// The end of every command: says the notes when `status` is 0, drops them
// otherwise; returns status.
int EndCommand(int status);

// Ends a command whose output went to standard output: flushes it and checks
// that everything reached it (a full disk, a closed pipe or a closed stream
// fail with status 1).
int FinishOutput(const std::string& who);

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped.
std::string JsonString(const std::string& utf8);

// The place's members of a JSON object, without braces: "place" its name
// (a city's name and country with --city, "Observer" for a typed position)
// and "zone" its time zone or null.
std::string JsonPlaceMembers(const sPlace& place);

// Makes writes to a closed pipe or past the file-size limit fail with an
// error instead of ending the process, so the command can report them.
void IgnoreBrokenPipe();

// Loads Star.dat (and Unsta.dat when wanted) of `workDir`, seeded from the
// shipped data when missing, into the sky, with its constellations and
// bodies; false with a one-line message naming a missing or empty
// catalogue. A catalogue longer than its record limit is used up to the
// limit and a note says so on standard error.
bool OpenCatalogues(const std::string& who, const std::string& workDir, bool wantNebula,
                    sSky& sky, std::string& err);

// The imported comets and minor planets of the working folder, read on the
// first call (a damaged stored file is left out with a note naming it).
const TOrbitCatalogue& Orbits(const std::string& who, sSky& sky);

// The name index of the opened catalogues with the working folder's names
// file, built on the first call.
const TNameIndex& Names(sSky& sky);

// An object by the whole name a user gave (FindObject with the name index,
// which is built only when the built-in lookups find nothing, then the
// imported comets and minor planets, read only then). Not found:
// nullopt, with `namesWarning` the index's warning when the names file was
// missing or damaged (the name may be one it holds), else "".
std::optional<sObjectId> FindNamedObject(const std::string& who, const std::string& name,
                                         sSky& sky, std::string& namesWarning);

// The common start of every command: parses its options (those of its
// forms and --help) with at most `maxPositional` words, prints the usage
// for --help and finds the working folder. Returns -1 to go on, else the
// exit status to end with.
int ParseCommandArgs(const sCommandDecl& decl, const opt::sProgramArgs& prog,
                     std::size_t maxPositional, opt::Args& args, std::string& workDir);

// The instant of every command that works at one moment.
inline constexpr opt::OptionDef kTimeOptions[] = {
    {"utc", opt::Kind::Value, "TIME", "the moment in UT, YYYY-MM-DDTHH:MM[:SS]", true}};

// The kinds of object an option --type T names (with --index I).
inline constexpr sNote kObjectKindNote = {
    "T", "the object's kind: 0 the place, 1 a point of the sky (the click point), 2 a star "
         "(I its record), 3 a body (I: 0 Mercury .. 7 Pluto, 8 Sun, 9 Moon), 4 a deep-sky "
         "object (I its record), 5 a Galilean satellite (I: 11..14), 6 an imported comet, 7 an "
         "imported minor planet (I: its place among the imported bodies, from 0, as find and "
         "find --json give it)"};

// The common start of a command at one instant and place: parses its
// options (its forms hold kTimeOptions and the place options), prints the
// usage for --help, reads the working folder, the instant and the place.
// Returns -1 to go on, else the exit status to end with.
struct sTimePlaceArgs {
    opt::Args args;
    double mjd = 0;
    opt::sPlaceArgs place;
    std::string workDir;
};
int ParseTimePlace(const sCommandDecl& decl, const opt::sProgramArgs& prog, sTimePlaceArgs& out);

// The sky of a command at its instant and place: the clock at the instant
// with the place's offsets, the observer, and the place ("Observer" unless
// it is the default one).
void SetSkyPlace(const opt::sPlaceArgs& place, double mjd, sSky& sky);

// Checks an output name before anything is drawn or written: valid UTF-8, and its
// folder exists and can be written. False with a message.
bool CheckOutPath(const std::string& path, std::string& err);

// Starts Qt's GUI layer on the offscreen platform (the commands never need a
// display, whatever QT_QPA_PLATFORM says); the layer ends with the command
// (or stays, when one was running before).
class GuiScope {
public:
    GuiScope();
    ~GuiScope();
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;
    bool Ok() const;

private:
    QGuiApplication* own_ = nullptr;
};

} // namespace cli
