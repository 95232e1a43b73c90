// "orvane3 import-orbits": comets and minor planets from element files in
// the minor-planet or comet one-line layouts or XEphem database lines become
// stored orbit files in the working folder's Orbits folder, one per input
// file, which the program reads without parsing text.
#include "cli/cli_common.h"
#include "ephem/orbit_formats.h"
#include "ephem/orbit_store.h"
#include "platform/files.h"
#include "platform/usertext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The one option of the command; without --replace, an Orbits file that already exists stops the
// import before anything is written.
const opt::OptionDef kOptions[] = {
    {"replace", opt::Kind::Flag, "", "overwrite an earlier import of a file of the same name"}};
// A single usage form: one or more element files, each stored under its own name in Orbits.
const cli::sForm kForms[] = {{"FILE...", {kOptions}}};
const cli::sNote kNotes[] = {
    {"FILE", "orbital elements of comets and minor planets: the minor-planet centre's one-line "
             "layouts for minor planets (MPCORB) or comets (CometEls), or XEphem database lines "
             "of types e, p and h (docs/orbit-formats.md). Each file is stored as "
             "Orbits/NAME.orb; a body that an earlier import holds too is taken from the newest "
             "import."}};
const cli::sCommandDecl kCommand = {"import-orbits", kForms, kNotes};

const char* kWho = "import-orbits";

// Messages go through plat::MessageText (with 600 as its second argument) before cli::Fail reports
// them under the command's name.
int Fail(int status, const std::string& msg)
{
    return cli::Fail(kWho, status, plat::MessageText(msg, 600));
}

// File names are shown through plat::MessageText in messages and in the summary.
std::string Said(const std::string& s) { return plat::MessageText(s); }

// Names the detected input layout for the summary line; Unknown falls through to "unknown".
const char* FormatName(eOrbitFormat f)
{
    switch (f) {
    case eOrbitFormat::MinorPlanetLines: return "minor-planet lines";
    case eOrbitFormat::CometLines: return "comet lines";
    case eOrbitFormat::Edb: return "XEphem lines";
    case eOrbitFormat::Unknown: break;
    }
    return "unknown";
}

// What one input file yields, kept until every file has been read and checked, so that a refusal
// of any file leaves Orbits untouched: the encoded store bytes, the report text and the keys of
// its bodies for counting duplicates.
struct sImport {
    std::string input, storeName, bytes, summary;
    std::vector<std::string> messages;
    std::vector<std::string> keys;
};

// Count followed by the singular or plural word, e.g. Plural(1, "body", "bodies") gives "1 body"
// and Plural(3, ...) gives "3 bodies".
std::string Plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

int RunImportOrbitsCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string workDir;
    // A status of zero or more means the command ends here with that status, for example after
    // help or a parse error; a negative status means go on.
    const int status = cli::ParseCommandArgs(kCommand, prog, 1000, args, workDir);
    if (status >= 0)
        return status;
    if (args.Positional().empty())
        return Fail(opt::kExitUsage, "give the element files to import");
    const bool replace = args.Has("replace");
    const std::string dir = plat::JoinPath(workDir, "Orbits");

    // What is stored already: the sequence of the next import and the
    // bodies earlier imports hold (to say how many this one replaces).
    std::vector<std::string> problems;
    TOrbitCatalogue all;
    // Problems with stored files are not fatal; they are collected here and printed at the end as
    // notes marked "(left out)".
    all.Load(dir, problems);
    // Sequence numbers continue from the newest stored import, so the files of this run number
    // after everything already in Orbits.
    std::uint64_t sequence = all.LastSequence();

    std::vector<sImport> imports;
    std::set<std::string> storeNames;
    for (const std::string& path : args.Positional()) {
        sImport im;
        im.input = path;
        im.storeName = OrbitStoreName(path);
        // Refuses two inputs that map to the same store name before any file is read, because the
        // second would overwrite the first.
        if (!storeNames.insert(im.storeName).second)
            return Fail(opt::kExitUsage, "two of the files would be stored as Orbits/" +
                                             im.storeName + "; rename one");
        if (plat::DirExists(path))
            return Fail(opt::kExitUsage, "'" + Said(path) + "' is a folder");
        // A file too large is refused before anything of it is read.
        std::error_code ec;
        // Checks the size up front only for regular files; the error code is tested after
        // file_size so a failed size query never causes a refusal here.
        if (std::filesystem::is_regular_file(path, ec) &&
            std::filesystem::file_size(path, ec) > kMaxOrbitFileBytes && !ec)
            return Fail(opt::kExitUsage, "'" + Said(path) +
                                             "' is larger than 512 MiB, the limit of one file");
        // Reads at most one byte past the limit, so a file that skipped the check above (not a
        // regular file, or grown since) is still caught as too large below without reading all of
        // it.
        const auto bytes = plat::ReadFileBytes(path, kMaxOrbitFileBytes + 1);
        if (!bytes)
            return Fail(opt::kExitUsage, "cannot read '" + Said(path) +
                                             "' (missing, unreadable or no regular file)");
        if (bytes->size() > kMaxOrbitFileBytes)
            return Fail(opt::kExitUsage, "'" + Said(path) +
                                             "' is larger than 512 MiB, the limit of one file");
        const sOrbitReadResult r = ReadOrbitText(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (r.tooMany)
            return Fail(opt::kExitUsage, "'" + Said(path) + "' holds more than " +
                                             std::to_string(kMaxOrbitBodies) +
                                             " bodies, the limit of one file");
        // A file without a single usable body fails the whole command; the first parser message,
        // when there is one, says why.
        if (r.bodies.empty())
            return Fail(opt::kExitUsage,
                        "'" + Said(path) + "': no usable element line" +
                            (r.messages.empty() ? std::string(" (no line in a known format)")
                                                : " (" + r.messages[0] + ")"));
        // Each file takes the next sequence number in command-line order, so with LastSequence() 7
        // the first file gets 8 and the second 9.
        im.bytes = EncodeOrbitFile(r.bodies, ++sequence);
        im.messages = r.messages;
        // Counts refused lines beyond those with messages, e.g. 25 refused with 20 messages adds
        // "... and 5 more lines".
        if (r.bad > r.messages.size())
            im.messages.push_back("... and " + Plural(r.bad - r.messages.size(), "more line", "more lines"));
        im.summary = Said(path) + " (" + FormatName(r.format) + "): " +
                     Plural(r.bodies.size(), "body", "bodies") + " read, " +
                     Plural(r.skipped, "line", "lines") + " skipped, " + Plural(r.bad, "line", "lines") +
                     " refused; stored as Orbits/" + im.storeName;
        im.keys.reserve(r.bodies.size());
        for (const sOrbit& o : r.bodies)
            im.keys.push_back(OrbitKey(o));
        imports.push_back(std::move(im));
    }

    // Every target is checked before the folder is created or anything is written, so a refusal
    // leaves the disk as it was.
    for (const sImport& im : imports) {
        const std::string target = plat::JoinPath(dir, im.storeName);
        if (plat::DirExists(target))
            return Fail(opt::kExitUsage, "Orbits/" + im.storeName + " is a folder");
        if (!replace && plat::PathExists(target))
            return Fail(opt::kExitUsage, "Orbits/" + im.storeName +
                                             " exists (give --replace to overwrite it)");
    }
    if (!plat::EnsureDir(dir))
        return Fail(opt::kExitFailed, "cannot create the folder '" + Said(dir) + "'");

    // All or nothing, as the list import does.
    plat::NewFileSet files;
    for (const sImport& im : imports)
        if (!files.Add(plat::JoinPath(dir, im.storeName), im.bytes))
            return Fail(opt::kExitFailed,
                        "cannot write Orbits/" + im.storeName + ": " + std::strerror(errno));
    std::size_t failed = 0;
    // On failure, failed is the index of the file that could not be placed; with more than one
    // file the message says nothing was imported.
    if (!files.Place(replace, failed))
        return Fail(opt::kExitFailed, "cannot write Orbits/" + imports[failed].storeName + ": " +
                                          std::strerror(errno) +
                                          (imports.size() > 1 ? " (nothing imported)" : ""));

    // Bodies held by an earlier import (not one replaced now) or by two of
    // these files: the newest wins, said once.
    std::size_t again = 0;
    {
        // The catalogue is reloaded after placing, leaving out the store names written now: the
        // new files would otherwise count their own bodies, and a file overwritten with --replace
        // no longer holds its old bodies.
        std::vector<std::string> replacedNow, ignored;
        for (const sImport& im : imports)
            replacedNow.push_back(im.storeName);
        TOrbitCatalogue earlier;
        earlier.Load(dir, ignored, replacedNow);
        std::unordered_set<std::string> seen;
        for (std::size_t k = 0; k < earlier.Count(); ++k)
            seen.insert(earlier.Key(k));
        // A key already seen, whether from an earlier import or from an earlier file of this run,
        // counts once more; a body in Orbits/a.orb and in two new files counts 2.
        for (const sImport& im : imports)
            for (const std::string& key : im.keys)
                if (!seen.insert(key).second)
                    ++again;
    }
    std::string said;
    for (const sImport& im : imports) {
        said += im.summary + "\n";
        for (const std::string& m : im.messages)
            said += "  " + Said(im.input) + ": " + m + "\n";
    }
    if (again > 0)
        said += Plural(again, "body", "bodies") + " held by an earlier import or another file too: " +
                "the newest import is used\n";
    for (const std::string& p : problems)
        said += "note: " + p + " (left out)\n";
    std::fwrite(said.data(), 1, said.size(), stdout);
    // If the report cannot be written out, the placed files are undone so the command fails
    // without changing Orbits; only after a successful report are they kept.
    if (cli::FinishOutput(kWho) != opt::kExitOk) {
        files.Undo();
        return opt::kExitFailed;
    }
    files.Keep();
    return opt::kExitOk;
}
