// "orvane3 export-list": the points of an option file as CSV, a .skylist
// observing list or a text file of names.
#include "cli/cli_common.h"
#include "session/list_formats.h"
#include "session/option_file.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/usertext.h"
#include "render/atlas.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const opt::OptionDef kOptions[] = {
    {"format", opt::Kind::Value, "csv|skylist|text",
     "csv: Name,RA,Dec (J2000, sexagesimal); skylist: names and catalogue numbers; "
     "text: one name a line",
     true},
    {"out", opt::Kind::Value, "FILE", "the file to write (default standard output)"}};

const cli::sForm kForms[] = {{"OPTFILE", {kOptions}}};
const cli::sNote kNotes[] = {
    {"OPTFILE", "a path, or a file name in the working folder's Option folder"}};
const cli::sCommandDecl kCommand = {"export-list", kForms, kNotes};

// Names from the command line and the file reach the message: control bytes
// are quoted and the line is kept short.
int Fail(int status, const std::string& msg)
{
    return cli::Fail("export-list", status, plat::MessageText(msg, 400));
}

} // namespace

// Gets its result in a fixed order: parse the options, check the format and --out, find and read
// the option file, then render it. Input faults end with kExitUsage; a catalogue that cannot be
// opened or an --out that cannot be written ends with kExitFailed. Nothing is written until the
// whole file has parsed within its limits.
int RunExportListCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string workDir, err;
    const int status = cli::ParseCommandArgs(kCommand, prog, 1, args, workDir);
    if (status >= 0)
        return status;
    // ParseCommandArgs allows at most one word, but none is possible, so exactly one is checked
    // here.
    if (args.Positional().size() != 1)
        return Fail(opt::kExitUsage, "give the option file to export");
    // --format is matched case-sensitively, so "CSV" is refused with the usage status.
    const std::string format = args.Value("format");
    if (format != "csv" && format != "skylist" && format != "text")
        return Fail(opt::kExitUsage, "--format must be csv, skylist or text");

    // An --out that cannot be written is refused before anything is read.
    if (args.Has("out") && !cli::CheckOutPath(args.Value("out"), err))
        return Fail(opt::kExitUsage, err);

    // A bare file name is looked for in the Option folder first.
    std::string path = args.Positional()[0];
    const std::string inOption = plat::JoinPath(plat::JoinPath(workDir, "Option"), path);
    // A name with no slash goes to the Option folder also when neither copy exists. For "m.opt"
    // missing in both places, the error then names workDir/Option/m.opt. "sub/m.opt" is always
    // taken as given.
    if (path.find('/') == std::string::npos
        && (plat::FileExists(inOption) || !plat::FileExists(path)))
        path = inOption;
    // Reading one byte past the limit tells an oversized file apart from one exactly at the limit.
    const auto bytes = plat::ReadFileBytes(path, kOptionFileMaxBytes + 1);
    if (!bytes)
        return Fail(opt::kExitUsage, "cannot read '" + path + "'");
    if (bytes->size() > kOptionFileMaxBytes)
        return Fail(opt::kExitUsage, "'" + path + "' is larger than " + OptionFileLimitText()
                                         + ", the limit for an option file");
    std::string title, problem;
    std::vector<sOptionSts> points;
    int bad = 0;
    bool cut = false;
    // A parse failure names the faulty entry when bad is positive, for example "'m.opt' entry 3: "
    // followed by the problem. Otherwise only the path and the problem are given.
    if (!ParseOptionText(std::string(bytes->begin(), bytes->end()), 1, title, points, bad,
                         problem, &cut))
        return Fail(opt::kExitUsage, "'" + path + "'"
                                         + (bad > 0 ? " entry " + std::to_string(bad) : "")
                                         + ": " + problem);
    // A list cut at kOptionFileMaxEntries is refused rather than exported in part.
    if (cut)
        return Fail(opt::kExitUsage, "'" + path + "' holds more than "
                                         + std::to_string(kOptionFileMaxEntries)
                                         + " entries, the limit for an option file");

    std::string text;
    if (format == "csv") {
        text = lists::WriteCsv(points);
    } else if (format == "text") {
        text = lists::WriteText(points);
    } else {
        // Only skylist needs the catalogues, with deep-sky ones included, so that WriteSkyList can
        // add star and nebula catalogue numbers to the names.
        auto sky = std::make_unique<sSky>();
        if (!cli::OpenCatalogues("export-list", workDir, true, *sky, err))
            return Fail(opt::kExitFailed, err);
        text = lists::WriteSkyList(points, sky->star.get(), sky->nebula.get());
    }
    // Said only when the export succeeds: a failure stays one line.
    if (format != "csv")
        cli::Note("export-list", "the " + format + " format keeps names only; "
                                 "positions are found again from the names");
    if (args.Has("out")) {
        if (!plat::WriteFileAtomic(args.Value("out"),
                                   reinterpret_cast<const std::uint8_t*>(text.data()),
                                   text.size())) {
            // errno is kept at once, before Fail's own calls can change it; a zero errno becomes
            // "write error".
            const int e = errno;
            return Fail(opt::kExitFailed, "cannot write '" + args.Value("out") + "': "
                                              + (e ? std::strerror(e) : "write error"));
        }
        // Nothing went to standard output, so there is nothing to flush or check there.
        return opt::kExitOk;
    }
    // The fwrite result is not checked here; FinishOutput flushes and reports a short or failed
    // write.
    std::fwrite(text.data(), 1, text.size(), stdout);
    return cli::FinishOutput("export-list");
}
