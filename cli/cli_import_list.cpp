// "orvane3 import-list": an observing list of another program (.skylist, CSV,
// plain text names, JSON lists) becomes option files in the working folder's
// Option folder, shown in the "Option" list at the next start.
#include "cli/cli_common.h"
#include "session/list_formats.h"
#include "session/option_file.h"
#include "catalog/name_index.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/clock.h"
#include "platform/usertext.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const opt::OptionDef kOptions[] = {
    {"title", opt::Kind::Value, "TEXT",
     "the list's title (default the file's name without extension)"},
    {"colour", opt::Kind::Value, "NAME",
     "marker and line colour, a name of the colour table (default RED)"},
    {"mark", opt::Kind::Value, "N", "marker shape 1..5 (default 1)"},
    {"replace", opt::Kind::Flag, "", "overwrite an option file of the same name"},
    {"encoding", opt::Kind::Value, "utf-8|shift-jis|latin-1",
     "how the file's text is read (default: UTF-8 when it is valid UTF-8, else Shift-JIS)"}};

const cli::sForm kForms[] = {{"FILE", {kOptions}}};
const cli::sNote kNotes[] = {
    {"FILE", "a .skylist observing list, CSV with a header row (Name/Object/Designation, "
             "optional RA and Dec columns), a text file of names, or JSON observing lists"}};
const cli::sCommandDecl kCommand = {"import-list", kForms, kNotes};

// Echoed input is quoted and cut where it is put in; the line as a whole is
// kept to one short line too.
int Fail(int status, const std::string& msg)
{
    return cli::Fail("import-list", status, plat::MessageText(msg, 600));
}

std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// User text echoed in a message.
std::string Said(const std::string& s)
{
    return plat::MessageText(s);
}

struct sOutFile {
    std::string title, fileName, text;
    int count = 0;
};

// What stands at an option file's name and stops it being written.
std::string Blocked(const std::string& optDir, const std::string& fileName, bool replace)
{
    const std::string target = plat::JoinPath(optDir, fileName);
    if (plat::DirExists(target))
        return "Option/" + fileName + " is a folder; rename or remove it to import this list";
    if (!replace && plat::PathExists(target))
        return "Option/" + fileName + " exists (give --replace to overwrite it)";
    return "";
}

} // namespace

int RunImportListCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string workDir, err;
    const int status = cli::ParseCommandArgs(kCommand, prog, 1, args, workDir);
    if (status >= 0)
        return status;
    if (args.Positional().size() != 1)
        return Fail(opt::kExitUsage, "give the list file to import");
    const std::string path = args.Positional()[0];
    int mark = 1;
    if (!args.Integer("mark", 1, 5, mark, err))
        return Fail(opt::kExitUsage, err);
    std::string colour = "RED";
    if (args.Has("colour")) {
        colour = Upper(args.Value("colour"));
        std::string names;
        bool known = false;
        for (const std::string& n : OptionColourNames()) {
            known = known || n == colour;
            names += (names.empty() ? "" : ", ") + n;
        }
        if (!known)
            return Fail(opt::kExitUsage, "--colour must be one of " + names);
    }

    lists::Encoding encoding = lists::Encoding::Auto;
    if (args.Has("encoding")) {
        const std::string e = args.Value("encoding");
        if (e == "utf-8")
            encoding = lists::Encoding::Utf8;
        else if (e == "shift-jis")
            encoding = lists::Encoding::ShiftJis;
        else if (e == "latin-1")
            encoding = lists::Encoding::Latin1;
        else
            return Fail(opt::kExitUsage, "--encoding must be utf-8, shift-jis or latin-1");
    }
    const bool replace = args.Has("replace");

    // The input file, refused whole when it is too large to be a list.
    const auto bytes = plat::ReadFileBytes(path, lists::kMaxFileBytes + 1);
    if (!bytes)
        return Fail(opt::kExitUsage, "cannot read '" + Said(path) + "'");
    if (bytes->size() > lists::kMaxFileBytes)
        return Fail(opt::kExitUsage, "'" + Said(path) + "' is larger than "
                                         + std::to_string(lists::kMaxFileBytes >> 20)
                                         + " MiB: not an observing list");
    lists::sRead read;
    if (!lists::ReadList(std::string(bytes->begin(), bytes->end()), path, read, err, encoding))
        return Fail(opt::kExitUsage, "'" + Said(path) + "': " + err);
    std::size_t rows = 0;
    for (const lists::sList& l : read.lists)
        rows += l.rows.size();
    if (rows > lists::kMaxRows)
        return Fail(opt::kExitUsage, "'" + Said(path) + "' holds " + std::to_string(rows)
                                         + " objects, more than "
                                         + std::to_string(lists::kMaxRows));
    if (args.Has("title") && read.lists.size() > 1)
        return Fail(opt::kExitUsage, "--title names one list, but the file holds "
                                         + std::to_string(read.lists.size()));

    auto sky = std::make_unique<sSky>();
    if (!cli::OpenCatalogues("import-list", workDir, true, *sky, err))
        return Fail(opt::kExitFailed, err);
    // Imported comets and minor planets are followed by their keys; their
    // place now is written for readers that do not follow them.
    cli::Orbits("import-list", *sky);
    {
        const plat::UtcTime t = plat::NowUtc();
        sky->clock.SetMJD(opt::DateToMjd({t.year, t.month, t.day, t.hour, t.minute, t.second}));
    }

    // Every list resolved and its file text built before anything is written.
    const std::string optDir = plat::JoinPath(workDir, "Option");
    std::vector<sOutFile> outs;
    std::set<std::string> names;
    // Skipped rows are named once the import succeeded; a failure stays one line.
    std::vector<std::string> skipped;
    int imported = 0, duplicates = 0;
    for (const lists::sList& l : read.lists) {
        const lists::sResolved r =
            lists::ResolveRows(l.rows, sky->star.get(), sky->nebula.get(), &cli::Names(*sky), sky.get());
        for (const std::string& s : r.skipped)
            skipped.push_back("skipped " + s);
        duplicates += r.duplicates;
        sOutFile o;
        // A title from the command line or the file's name is user text too:
        // UTF-8 for the terminal, no control characters.
        o.title = l.title;
        if (args.Has("title") || o.title.empty())
            o.title = lists::DropControls(
                plat::UserTextToUtf8(args.Has("title") ? args.Value("title") : plat::FileStem(path)));
        if (r.points.empty()) {
            if (read.lists.size() > 1)
                skipped.push_back("list '" + Said(o.title) + "': no usable object, no file written");
            continue;
        }
        // Two lists of one file with the same file name: the later one is
        // numbered. Each list takes one name, so a free one is found within
        // one number more than there are lists.
        o.fileName = lists::OptionFileName(o.title);
        for (int n = 2; names.count(o.fileName) != 0 && n <= static_cast<int>(read.lists.size()) + 1;
             ++n)
            o.fileName = lists::OptionFileName(o.title, n);
        if (names.count(o.fileName) != 0)
            return Fail(opt::kExitFailed, "no free file name for the list '" + Said(o.title) + "'");
        names.insert(o.fileName);
        o.text = lists::OptionFileText(o.title, r.points, mark, colour);
        o.count = static_cast<int>(r.points.size());
        imported += o.count;
        outs.push_back(o);
    }
    // Names the names file would have known may be among the skipped rows:
    // said in a note, and a list left empty then failed the work (status 1).
    const bool namesMissing = !skipped.empty() && !cli::Names(*sky).NamesLoaded();
    if (namesMissing)
        cli::Note("import-list", cli::Names(*sky).Warning());
    if (outs.empty())
        return Fail(namesMissing ? opt::kExitFailed : opt::kExitUsage,
                    "'" + Said(path) + "': no usable object"
                        + (skipped.empty() ? std::string()
                                           : " (" + std::to_string(skipped.size())
                                                 + " skipped, the first: " + skipped[0] + ")")
                        + (namesMissing ? "; " + cli::Names(*sky).Warning() : std::string()));
    for (const sOutFile& o : outs) {
        const std::string why = Blocked(optDir, o.fileName, replace);
        if (!why.empty())
            return Fail(opt::kExitUsage, why);
    }
    if (!plat::EnsureDir(optDir))
        return Fail(opt::kExitFailed, "cannot create the folder '" + Said(optDir) + "'");

    // All or nothing: every file is written to a temporary first, then all
    // are put in place together. Without --replace a file is put in place
    // only where nothing stands (another import of the same title at the
    // same moment finds it there); with it the last writer wins.
    plat::NewFileSet files;
    for (const sOutFile& o : outs)
        if (!files.Add(plat::JoinPath(optDir, o.fileName), o.text))
            return Fail(opt::kExitFailed, "cannot write Option/" + o.fileName + ": "
                                              + std::strerror(errno));
    std::size_t failed = 0;
    if (!files.Place(replace, failed)) {
        const int e = errno;
        const std::string why = Blocked(optDir, outs[failed].fileName, replace);
        if ((e == EEXIST || e == EISDIR || e == ENOTEMPTY) && !why.empty())
            return Fail(opt::kExitUsage, why);
        return Fail(opt::kExitFailed, "cannot write Option/" + outs[failed].fileName + ": "
                                          + std::strerror(e)
                                          + (outs.size() > 1 ? " (no list imported)" : ""));
    }

    // The files stay only when what was done can be said.
    std::string said;
    for (const std::string& n : read.notes)
        said += n + "\n";
    for (const sOutFile& o : outs)
        said += "imported " + std::to_string(o.count) + " object" + (o.count == 1 ? "" : "s")
                + " into Option/" + o.fileName + "\n";
    said += std::string(lists::FormatName(read.format)) + ": " + std::to_string(imported)
            + " object" + (imported == 1 ? "" : "s") + " imported, " + std::to_string(duplicates)
            + " duplicate" + (duplicates == 1 ? "" : "s") + " dropped\n";
    const std::size_t optionFiles = plat::ListFiles(optDir, ".opt").size();
    if (optionFiles > kMaxOptionFiles)
        said += "note: the Option folder " + OptionFilesOverLimit(optionFiles) + "\n";
    std::fwrite(said.data(), 1, said.size(), stdout);
    if (cli::FinishOutput("import-list") != opt::kExitOk) {
        files.Undo();
        return opt::kExitFailed;
    }
    files.Keep();
    for (const std::string& s : skipped)
        std::fprintf(stderr, "orvane3 import-list: %s\n", s.c_str());
    return opt::kExitOk;
}
