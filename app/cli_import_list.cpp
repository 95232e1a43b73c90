// "orvane3 import-list": an observing list of another program (.skylist, CSV,
// plain text names, JSON lists) becomes option files in the working folder's
// Option folder, shown in the "Option" list at the next start.
#include "app/cli_common.h"
#include "app/list_formats.h"
#include "app/option_file.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: orvane3 [--workdir DIR] import-list FILE [--title TEXT] [--colour NAME] [--mark N]\n"
    "           [--replace]\n"
    "  FILE: a .skylist observing list, CSV with a header row (Name/Object/Designation,\n"
    "        optional RA and Dec columns), a text file of names, or JSON observing lists\n"
    "  --title TEXT   the list's title (default the file's name without extension)\n"
    "  --colour NAME  marker and line colour, a name of the colour table (default RED)\n"
    "  --mark N       marker shape 1..5 (default 1)\n"
    "  --replace      overwrite an option file of the same name\n";

int Fail(int status, const std::string& msg)
{
    return cli::Fail("import-list", status, msg);
}

// Only ASCII letters change, so colour names compare case-insensitively.
std::string Upper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Only '/' separates folders, so a dot in a folder name is ignored. A leading dot is kept, as in
// ".list". For example "/a/M31.list.csv" gives "M31.list".
std::string Stem(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0)
        base.resize(dot);
    return base;
}

// One option file to write: its title, its name in the Option folder, its full text and its object
// count. All are built before anything is written.
struct sOutFile {
    std::string title, fileName, text;
    int count = 0;
};

} // namespace

int RunImportListCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string workDir, err;
    const int status = cli::ParseCommandArgs("import-list", kUsage, prog,
                                             {{"workdir", opt::Kind::Value},
                                              {"title", opt::Kind::Value},
                                              {"colour", opt::Kind::Value},
                                              {"mark", opt::Kind::Value},
                                              {"replace", opt::Kind::Flag}},
                                             1, args, workDir);
    // A non-negative status ends the command with that status. A negative one lets it go on with
    // args and workDir.
    if (status >= 0)
        return status;
    // Exactly one positional argument, the list file, is accepted.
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
        // The loop does not stop at a match, so the error message always lists every colour name.
        for (const std::string& n : OptionColourNames()) {
            known = known || n == colour;
            names += (names.empty() ? "" : ", ") + n;
        }
        if (!known)
            return Fail(opt::kExitUsage, "--colour must be one of " + names);
    }

    // The input file, refused whole when it is too large to be a list.
    const auto bytes = plat::ReadFileBytes(path, lists::kMaxFileBytes + 1);
    if (!bytes)
        return Fail(opt::kExitUsage, "cannot read '" + path + "'");
    if (bytes->size() > lists::kMaxFileBytes)
        return Fail(opt::kExitUsage, "'" + path + "' is larger than "
                                         + std::to_string(lists::kMaxFileBytes >> 20)
                                         + " MiB: not an observing list");
    lists::sRead read;
    if (!lists::ReadList(std::string(bytes->begin(), bytes->end()), path, read, err))
        return Fail(opt::kExitUsage, "'" + path + "': " + err);
    // Rows of all lists are totalled and checked before the catalogues are opened.
    std::size_t rows = 0;
    for (const lists::sList& l : read.lists)
        rows += l.rows.size();
    if (rows > lists::kMaxRows)
        return Fail(opt::kExitUsage, "'" + path + "' holds " + std::to_string(rows)
                                         + " objects, more than "
                                         + std::to_string(lists::kMaxRows));
    // --title is allowed only when the file holds a single list.
    if (args.Has("title") && read.lists.size() > 1)
        return Fail(opt::kExitUsage, "--title names one list, but the file holds "
                                         + std::to_string(read.lists.size()));

    cli::sCatalogues cat;
    // The catalogues are opened only after the input has passed its checks; failing to open them
    // counts as a failure, not a usage error.
    if (!cli::OpenCatalogues("import-list", workDir, true, cat, err))
        return Fail(opt::kExitFailed, err);

    // Every list resolved and its file text built before anything is written.
    const std::string optDir = plat::JoinPath(workDir, "Option");
    std::vector<sOutFile> outs;
    std::set<std::string> names;
    // Skipped rows are named once the import succeeded; a failure stays one line.
    std::vector<std::string> skipped;
    int imported = 0, duplicates = 0;
    for (const lists::sList& l : read.lists) {
        const lists::sResolved r = lists::ResolveRows(l.rows, cat.star.get(), cat.nebula.get());
        for (const std::string& s : r.skipped)
            skipped.push_back("skipped " + s);
        duplicates += r.duplicates;
        sOutFile o;
        // The title comes from --title, else from the list's own title, else from the file name
        // without extension.
        o.title = args.Has("title") ? args.Value("title")
                  : l.title.empty() ? Stem(path)
                                    : l.title;
        // A list with no resolved points writes nothing. The note is added only for multi-list
        // files, because a single empty list ends in the "no usable object" failure below.
        if (r.points.empty()) {
            if (read.lists.size() > 1)
                skipped.push_back("list '" + o.title + "': no usable object, no file written");
            continue;
        }
        o.fileName = lists::OptionFileName(o.title);
        // two lists of one file with the same file name: the later one is numbered
        for (int n = 2; names.count(o.fileName) != 0; ++n)
            o.fileName = lists::OptionFileName(o.title + "_" + std::to_string(n));
        names.insert(o.fileName);
        o.text = lists::OptionFileText(o.title, r.points, mark, colour);
        o.count = static_cast<int>(r.points.size());
        imported += o.count;
        outs.push_back(o);
    }
    // The failure stays one line: it gives the skipped count and only the first reason.
    if (outs.empty())
        return Fail(opt::kExitUsage,
                    "'" + path + "': no usable object"
                        + (skipped.empty() ? std::string()
                                           : " (" + std::to_string(skipped.size())
                                                 + " skipped, the first: " + skipped[0] + ")"));
    // Every target is checked before the first write, so a refusal leaves the folder untouched.
    if (!args.Has("replace"))
        for (const sOutFile& o : outs)
            if (plat::PathExists(plat::JoinPath(optDir, o.fileName)))
                return Fail(opt::kExitUsage, "Option/" + o.fileName
                                                 + " exists (give --replace to overwrite it)");
    if (!plat::EnsureDir(optDir))
        return Fail(opt::kExitFailed, "cannot create the folder '" + optDir + "'");
    for (const std::string& n : read.notes)
        std::printf("%s\n", n.c_str());
    for (const sOutFile& o : outs) {
        const std::string target = plat::JoinPath(optDir, o.fileName);
        // A failed write stops the loop; files already written stay in place.
        if (!plat::WriteFileAtomic(target, reinterpret_cast<const std::uint8_t*>(o.text.data()),
                                   o.text.size()))
            return Fail(opt::kExitFailed, "cannot write '" + target + "'");
        std::printf("imported %d object%s into Option/%s\n", o.count, o.count == 1 ? "" : "s",
                    o.fileName.c_str());
    }
    for (const std::string& s : skipped)
        std::fprintf(stderr, "orvane3 import-list: %s\n", s.c_str());
    // Totals cover all written files, and each noun is made plural unless its count is exactly 1.
    std::printf("%s: %d object%s imported, %d duplicate%s dropped\n",
                lists::FormatName(read.format), imported, imported == 1 ? "" : "s", duplicates,
                duplicates == 1 ? "" : "s");
    return cli::FinishOutput("import-list");
}
