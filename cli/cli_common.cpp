/*
 * Helpers shared by the headless commands: error lines, deferred notes, flushing of the output,
 * catalogue loading, object lookup, time and place arguments, output-path checks and a Qt
 * application scope. Notes from Note wait in memory until EndCommand, which prints them only after
 * a successful run. The catalogues, the name index and the orbit catalogue live in one sSky; Names
 * and Orbits build theirs on first use and later calls reuse them. ParseCommandArgs and
 * ParseTimePlace return -1 to go on, or the exit status when they already answered with help or
 * failed.
 */
#include "cli/cli_common.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "session/object_info.h"
#include "session/object_names.h"
#include "session/workdir.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/orbit_store.h"
#include "platform/files.h"
#include "platform/qt/image.h"
#include "platform/qt/qtenv.h"
#include "platform/usertext.h"
#include "render/dib.h"

namespace cli {

// Returns status so that callers can write return Fail(...).
int Fail(const std::string& who, int status, const std::string& msg)
{
    // One line on a terminal whatever the user typed: control bytes quoted,
    // echoed input cut.
    const std::string line = plat::MessageText(msg, 600);
    std::fprintf(stderr, "orvane3 %s: %s\n", who.c_str(), line.c_str());
    return status;
}

namespace {
// Shared by the whole process; filled by Note, emptied by EndCommand.
std::vector<std::string> gNotes;
} // namespace

void Note(const std::string& who, const std::string& text)
{
    gNotes.push_back("orvane3 " + who + ": note: " + text + "\n");
}

// Notes are printed only on success but cleared in every case, so a failed command leaves none for
// the next.
int EndCommand(int status)
{
    if (status == opt::kExitOk)
        for (const std::string& n : gNotes)
            std::fputs(n.c_str(), stderr);
    gNotes.clear();
    return status;
}

int FinishOutput(const std::string& who)
{
    // errno is cleared first so that a stale value is not reported; a failure that leaves it 0
    // reads "write error".
    errno = 0;
    const bool ok = std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (ok)
        return opt::kExitOk;
    const int e = errno;
    return Fail(who, opt::kExitFailed,
                std::string("cannot write the output: ") + (e ? std::strerror(e) : "write error"));
}

void IgnoreBrokenPipe()
{
    std::signal(SIGPIPE, SIG_IGN);
    // Likewise a file-size limit: the write fails and is reported.
    std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// Loads one catalogue of the working folder; false when it has no records.
template <class Catalogue>
bool Load(const std::string& who, const std::string& workDir, const char* name,
          std::unique_ptr<Catalogue>& out, std::string& err)
{
    // Works for any catalogue with count, Truncated() and kMaxRecords. A missing or empty file
    // gives count 0 and fails; a truncated file only adds a note.
    const std::string path = plat::JoinPath(workDir, name);
    out = std::make_unique<Catalogue>(path.c_str());
    if (out->count == 0) {
        err = path + " is missing or empty";
        return false;
    }
    if (out->Truncated())
        Note(who, path + " holds more than " + std::to_string(Catalogue::kMaxRecords)
                      + " records; the rest was ignored");
    return true;
}

} // namespace

bool OpenCatalogues(const std::string& who, const std::string& workDir, bool wantNebula,
                    sSky& sky, std::string& err)
{
    // The && chain stops at the first failure and err keeps its message; the star catalogue is
    // always needed, the deep-sky one only when wantNebula is true.
    sky.dir = workDir;
    sky.MakeModels();
    return OpenWorkDir(workDir, &err)
           && Load(who, workDir, "Star.dat", sky.star, err)
           && (!wantNebula || Load(who, workDir, "Unsta.dat", sky.nebula, err));
}

std::string JsonString(const std::string& utf8)
{
    std::string o = "\"";
    for (char c : utf8) {
        if (c == '"' || c == '\\')
            o += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            o += buf;
            continue;
        }
        o += c;
    }
    return o + "\"";
}

const TOrbitCatalogue& Orbits(const std::string& who, sSky& sky)
{
    // The orbits are opened once; each path OpenOrbits returns becomes a "left out" note.
    if (!sky.orbits)
        for (const std::string& p : sky.OpenOrbits(sky.dir))
            Note(who, p + " (left out)");
    return *sky.orbits;
}

std::string JsonPlaceMembers(const sPlace& place)
{
    // The zone is null when the place has no zone name.
    return "\"place\": " + JsonString(plat::UserTextToUtf8(place.name))
           + ", \"zone\": " + (place.tz.empty() ? std::string("null") : JsonString(place.tz));
}

const TNameIndex& Names(sSky& sky)
{
    if (!sky.names)
        sky.names = BuildObjectNameIndex(sky.star.get(), sky.nebula.get(), sky.dir);
    return *sky.names;
}

std::optional<sObjectId> FindNamedObject(const std::string& who, const std::string& name,
                                         sSky& sky, std::string& namesWarning)
{
    // Cheapest lookup first: the catalogues alone, then with the name index, then the orbit
    // catalogue, so a star or deep-sky name never builds the index or opens the orbits. The
    // warning is set only when nothing matched and the names were not loaded.
    namesWarning.clear();
    if (auto id = FindObject(name, sky.star.get(), sky.nebula.get()))
        return id;
    const TNameIndex& names = Names(sky);
    if (auto id = FindObject(name, sky.star.get(), sky.nebula.get(), &names))
        return id;
    if (auto id = FindObject(name, nullptr, nullptr, nullptr, &Orbits(who, sky)))
        return id;
    if (!names.NamesLoaded())
        namesWarning = names.Warning();
    return std::nullopt;
}

int ParseTimePlace(const sCommandDecl& decl, const opt::sProgramArgs& prog, sTimePlaceArgs& out)
{
    // The time-and-place commands take no positional arguments (limit 0).
    const int status = ParseCommandArgs(decl, prog, 0, out.args, out.workDir);
    if (status >= 0)
        return status;
    std::string err;
    if (!out.args.Date(kTimeOptions[0].name, out.mjd, err)
        || !opt::ReadPlace(out.args, out.place, err))
        return Fail(decl.name, opt::kExitUsage, err);
    // The place's zone is applied for the instant just read.
    opt::ApplyZoneAt(out.place, out.mjd);
    return -1;
}

int ParseCommandArgs(const sCommandDecl& decl, const opt::sProgramArgs& prog,
                     std::size_t maxPositional, opt::Args& args, std::string& workDir)
{
    std::string err;
    if (!args.Parse(prog.commandArgs, ParserOptions(decl.forms), maxPositional, err))
        return Fail(decl.name, opt::kExitUsage, err);
    // Help goes to stdout and ends the command with FinishOutput's status, never -1.
    if (args.Has(opt::kHelpOption.name)) {
        const std::string usage = UsageText(decl);
        std::fputs(usage.c_str(), stdout);
        return FinishOutput(decl.name);
    }
    int status = opt::kExitUsage;
    // Usage status unless CommandWorkDir sets another one.
    if (!opt::CommandWorkDir(prog, args, workDir, err, &status))
        return Fail(decl.name, status, err);
    return -1;
}

void SetSkyPlace(const opt::sPlaceArgs& place, double mjd, sSky& sky)
{
    sPlace p;
    // A place given without a city is named "Observer".
    p.name = place.given && !place.city ? "Observer" : place.name;
    p.tz = place.tz;
    p.lng = place.lon * kDeg;
    p.lat = place.lat * kDeg;
    p.height = place.height;
    p.zone = place.zone;
    p.summer = place.summer;
    sky.SetPlace(p);
    sky.clock.SetMJD(mjd);
}

bool CheckOutPath(const std::string& path, std::string& err)
{
    if (!plat::IsValidUtf8(path)) {
        err = "--out: the file name is not valid UTF-8";
        return false;
    }
    // "a/b.png" gives folder "a", "b.png" gives ".", "/b.png" gives "/". "out/" gives folder "out"
    // and is refused below for lacking a file name, after the folder checks.
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    struct stat st{};
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        err = "--out: the folder " + dir + " does not exist";
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        err = "--out: the folder " + dir + " cannot be written";
        return false;
    }
    if (slash + 1 == path.size()) {
        err = "--out needs a file name, not a folder";
        return false;
    }
    // The rights alone do not tell (a superuser passes them everywhere):
    // the folder must also take a new file.
    if (!plat::CanCreateBeside(path)) {
        err = "--out: the folder " + dir + " cannot be written";
        return false;
    }
    // The picture replaces a file; it never goes into a device or a pipe.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        err = "--out: " + path + " is not a regular file";
        return false;
    }
    return true;
}

GuiScope::GuiScope()
{
    // An application that already exists is reused and nothing is created.
    if (QCoreApplication::instance())
        return;
    plat::PrepareQtEnvironment(true);
    // Static because Qt needs argc and argv to stay valid for the whole life of the application.
    static int argc = 1;
    static char name[] = "orvane3";
    static char* argv[] = {name, nullptr};
    own_ = new QGuiApplication(argc, argv);
}

GuiScope::~GuiScope()
{
    // Deletes only the application this scope created.
    delete own_;
}

bool GuiScope::Ok() const
{
    // False when the running application is a bare QCoreApplication rather than a QGuiApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace cli
