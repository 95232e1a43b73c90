// "orvane3 render finder": a finder-chart book for an observing list, one
// PDF or one SVG page each in a new folder.
#include "cli/cli_common.h"
#include "cli/cli_render.h"
#include "ephem/bodyset.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "platform/files.h"
#include "platform/usertext.h"
#include "render/atlas.h"
#include "books/finder_book.h"
#include "session/list_formats.h"
#include "session/object_info.h"
#include "session/eyepiece_settings.h"
#include "session/object_names.h"
#include "session/option_file.h"
#include "session/settings.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kWho = "render finder";


// The size guard keeps s.size() - tail.size() from wrapping: EndsWith("a", ".pdf") returns false
// without calling compare.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Lowers only ASCII A..Z and leaves every other byte as it is, so UTF-8 names pass through
// unchanged; used for the case-blind ".opt" and ".pdf" tests.
std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// An entry at a position, with the catalogue object its label names (a star
// or a deep-sky record) for the data block.
sFinderEntry Entry(const std::string& label, double ra, double dec, const sSky& cat)
{
    sFinderEntry e;
    e.label = label;
    e.ra = ra;
    e.dec = dec;
    const auto id = FindObject(e.label, cat.star.get(), cat.nebula.get());
    // Only a star or a deep-sky match fills type and index; a name that matches nothing, or
    // matches another kind, keeps the entry's defaults and is placed by ra/dec alone.
    if (id && (id->kind == eObjKind::Star || id->kind == eObjKind::DeepSky)) {
        e.type = id->Number();
        e.index = id->index;
    }
    return e;
}

bool ReadOptionList(const std::string& path, const sSky& cat, sFinderBook& book,
                    std::string& err)
{
    // Asks for one byte over the limit, so a file that is too large is caught from what was read
    // without reading all of it.
    const auto bytes = plat::ReadFileBytes(path, kOptionFileMaxBytes + 1);
    if (!bytes) {
        err = "cannot read '" + path + "'";
        return false;
    }
    if (bytes->size() > kOptionFileMaxBytes) {
        err = "'" + path + "' is larger than " + OptionFileLimitText() + ", the limit for an option file";
        return false;
    }
    std::string title, problem;
    std::vector<sOptionSts> points;
    int bad = 0;
    if (!ParseOptionText(std::string(bytes->begin(), bytes->end()), 1, title, points, bad, problem)) {
        // The entry number is named only when the parser reports one (bad > 0); otherwise the line
        // is the path and the problem.
        err = "'" + path + "'" + (bad > 0 ? " entry " + std::to_string(bad) : "") + ": " + problem;
        return false;
    }
    // The title and each entry name are stored text and go through UserTextToUtf8 before they
    // reach the book.
    book.title = plat::UserTextToUtf8(title);
    for (const sOptionSts& o : points)
        book.entries.push_back(Entry(plat::UserTextToUtf8(o.name), o.ra, o.dec, cat));
    return true;
}

bool ReadImportList(const std::string& path, const sSky& cat, sFinderBook& book,
                    std::string& err)
{
    const auto bytes = plat::ReadFileBytes(path, lists::kMaxFileBytes + 1);
    if (!bytes) {
        err = "cannot read '" + path + "'";
        return false;
    }
    if (bytes->size() > lists::kMaxFileBytes) {
        err = "'" + path + "' is too large for a list";
        return false;
    }
    lists::sRead read;
    if (!lists::ReadList(std::string(bytes->begin(), bytes->end()), path, read, err))
        return false;
    // completeBaseName drops only the last suffix, so "spring.m.csv" gives the stem "spring.m".
    const std::string stem = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    for (const lists::sList& l : read.lists) {
        // Only the first list sets the title: its own title, or the file stem when that title is
        // empty; after that the title is non-empty and later lists leave it alone.
        if (book.title.empty())
            book.title = l.title.empty() ? stem : l.title;
        const lists::sResolved r = lists::ResolveRows(l.rows, cat.star.get(), cat.nebula.get());
        for (const lists::sPoint& p : r.points)
            book.entries.push_back(Entry(p.label, p.ra, p.dec, cat));
        // Rows that cannot be resolved are kept by name in notFound, for the note and the book's
        // last page.
        for (const std::string& s : r.skipped)
            book.notFound.push_back(s);
    }
    return true;
}

// NAME_OR_FILE: a file of the Option folder (as given or with ".opt"), a
// path (".opt" an option file, anything else a list file), or the title of
// an option list.
bool ReadBookList(const std::string& name, const std::string& workDir, const sSky& cat,
                  sFinderBook& book, std::string& err)
{
    const std::string optDir = plat::JoinPath(workDir, "Option");
    // A bare name is first tried in the Option folder, as given and then with ".opt"; a candidate
    // counts only when it ends in .opt in any case. So "spring" skips Option/spring and tries
    // Option/spring.opt, while "Spring.OPT" is tried as it stands.
    if (name.find('/') == std::string::npos) {
        for (const std::string& f : {name, name + ".opt"}) {
            const std::string p = plat::JoinPath(optDir, f);
            if (EndsWith(Lower(f), ".opt") && plat::FileExists(p))
                return ReadOptionList(p, cat, book, err);
        }
    }
    // A path that exists is read by its extension: ".opt" as an option file, anything else as a
    // list file for the import reader.
    if (plat::FileExists(name))
        return EndsWith(Lower(name), ".opt") ? ReadOptionList(name, cat, book, err)
                                             : ReadImportList(name, cat, book, err);
    // Finally the name is matched exactly against the option lists' titles; a point belongs to
    // list j when its list number is j + 1, and the first title that matches wins.
    const sOptionLists all = ReadOptionFiles(optDir);
    for (std::size_t j = 0; j < all.names.size(); ++j) {
        if (plat::UserTextToUtf8(all.names[j]) != name)
            continue;
        book.title = name;
        for (const sOptionSts& o : all.points)
            if (o.list == static_cast<int>(j) + 1)
                book.entries.push_back(Entry(plat::UserTextToUtf8(o.name), o.ra, o.dec, cat));
        return true;
    }
    err = "no option list or list file named '" + name + "'";
    return false;
}

// Writes one SVG page each into a new folder beside `dir`, renamed to `dir`
// at the end; an old folder (given --replace) goes only once the new one is
// whole.
bool WritePageFolder(const std::string& dir, int pages, bool replace, const sPageFormat& format,
                     const char* title, const std::function<void(QPainter&, const QRectF&, int)>& paint,
                     std::string& err)
{
    const QString target = QString::fromStdString(dir);
    const QFileInfo info(target);
    QDir parent = info.dir();
    if (info.exists() && !info.isDir()) {
        err = "--out: " + dir + " exists and is not a folder";
        return false;
    }
    const bool hasOld = info.exists();
    // An existing folder that is empty is reused without --replace; only one that holds files
    // needs it.
    if (hasOld && !QDir(target).isEmpty() && !replace) {
        err = "--out: the folder " + dir + " holds files (give --replace to replace it)";
        return false;
    }
    const QString base = info.fileName();
    QString tmp;
    // Tries ".NAME.0.tmp", ".NAME.1.tmp" and so on in the parent, up to 1000 names; a name counts
    // only when mkdir itself succeeds, so a folder made by someone else in between moves on to the
    // next number.
    for (int n = 0; n < 1000 && tmp.isEmpty(); ++n) {
        const QString t = QStringLiteral(".%1.%2.tmp").arg(base).arg(n);
        if (!parent.exists(t) && parent.mkdir(t))
            tmp = parent.filePath(t);
    }
    if (tmp.isEmpty()) {
        err = "cannot make a folder beside " + dir;
        return false;
    }
    // Removes the partly written folder on every failure below, so a failed run leaves only what
    // was there before.
    auto dropTmp = [&] { QDir(tmp).removeRecursively(); };
    for (int i = 0; i < pages; ++i) {
        char name[32];
        // Pages are numbered from 1 with four digits (page-0001.svg), so they sort in page order.
        std::snprintf(name, sizeof name, "page-%04d.svg", i + 1);
        const std::string path = QDir(tmp).filePath(QString::fromLatin1(name)).toStdString();
        // Each page is its own one-page file; the inner lambda ignores its page number 0 and
        // passes the book's page i to paint.
        if (!WritePagesFile(path, format, title, 1,
                            [&](QPainter& p, const QRectF& r, int) { paint(p, r, i); }, err)) {
            dropTmp();
            return false;
        }
    }
    QString old;
    // The old folder is first moved aside to "<tmp>.old" so that the new folder can take its name.
    if (hasOld) {
        old = tmp + QStringLiteral(".old");
        if (!parent.rename(base, QFileInfo(old).fileName())) {
            dropTmp();
            err = "cannot replace the folder " + dir;
            return false;
        }
    }
    // If the new folder cannot take the name, the old one is moved back, and the folder is left as
    // it was before the run.
    if (!parent.rename(QFileInfo(tmp).fileName(), base)) {
        if (hasOld)
            parent.rename(QFileInfo(old).fileName(), base);
        dropTmp();
        err = "cannot make the folder " + dir;
        return false;
    }
    // The old folder is deleted only after the new one is in place under the target name.
    if (hasOld)
        QDir(old).removeRecursively();
    return true;
}

} // namespace

namespace cli {

int BookFail(const std::string& who, int status, const std::string& msg)
{
    // The message goes through plat::MessageText with 600 before Fail writes it, and the given
    // status is passed back for the caller to return.
    return Fail(who, status, plat::MessageText(msg, 600));
}

const opt::OptionDef kBookPaper[1] = {
    {"paper", opt::Kind::Value, "a4|letter", "finder, atlas-book: the paper (default a4)"}};

namespace {

const opt::OptionDef kFinderOptions[] = {
    {"list", opt::Kind::Value, "NAME_OR_FILE",
     "finder: an option list (its title, or its file in the Option folder) or a list file "
     "import-list reads",
     true},
    {"eyepiece", opt::Kind::Value, "N",
     "finder: the close chart's eyepiece, the N-th of Settings.json's set (default 1)"},
    {"fov-deg", opt::Kind::Value, "D", "finder: a field of D degrees instead, 0.05..30"},
    {"out", opt::Kind::Value, "BOOK.pdf|DIR/",
     "finder: one PDF, or one SVG page each in a new folder", true},
    {"replace", opt::Kind::Flag, "", "finder: replace a folder DIR/ that holds files"}};
const opt::OptionDef kFinderTime[] = {
    {"utc", opt::Kind::Value, "TIME", "finder: adds the transits for this moment and the place"}};

} // namespace

const sForm kFinderForm = {"finder", {kFinderOptions, kFinderTime, opt::kPlaceOptions, kBookPaper}};

int ParseBookArgs(const sForm& form, const opt::sProgramArgs& prog,
                  const std::vector<std::string>& rest, opt::Args& args, std::string& workDir)
{
    // A copy of the program arguments, with this command's leftover words as its arguments, parsed
    // under a "render" declaration holding only this one form.
    opt::sProgramArgs own = prog;
    own.commandArgs = rest;
    const sCommandDecl decl = {"render", {&form, 1}};
    return ParseCommandArgs(decl, own, 0, args, workDir);
}

bool PrepareBook(const std::string& who, const std::string& workDir, const GuiScope& gui,
                 sSky& cat, std::string& err)
{
    // The drawing platform and the catalogues, as for every chart kind.
    sRenderJob job;
    job.who = who;
    job.workDir = workDir;
    // A job with only who and workDir set is enough for Prepare; true asks for the deep-sky
    // catalogue as well.
    return job.Prepare(gui, true, cat, err);
}

bool ReadPaper(const opt::Args& args, ePaper& paper, std::string& err)
{
    // No --paper means a4; the test is exact, so "A4" or "Letter" are refused.
    const std::string v = args.Has("paper") ? args.Value("paper") : "a4";
    if (v != "a4" && v != "letter") {
        err = "--paper must be a4 or letter";
        return false;
    }
    paper = v == "letter" ? ePaper::Letter : ePaper::A4;
    return true;
}

void SetUpBookAtlas(TAtlas& atlas, const sSky& cat)
{
    // The atlas keeps plain pointers into cat's catalogues, so cat must outlive any drawing with
    // this atlas.
    atlas.star = cat.star.get();
    atlas.nebulaCat = cat.nebula.get();
    atlas.SetChar(0);
    atlas.SetFont("Arial");
    // Starts from the atlas's current view and switches on only deep-sky objects and Bayer
    // letters, keeping its other settings.
    sChartView view = atlas.View();
    view.sw.nebula = 1;
    view.sw.bayer = 1;
    atlas.SetView(view);
}

int RenderFinder(const opt::sProgramArgs& prog, const std::vector<std::string>& rest)
{
    opt::Args args;
    std::string workDir, err;
    const int status = cli::ParseBookArgs(kFinderForm, prog, rest, args, workDir);
    if (status >= 0)
        return status;
    if (!args.Has("list"))
        return cli::BookFail(kWho, opt::kExitUsage, "--list NAME_OR_FILE is required");
    const std::string out = args.Value("out");
    if (out.empty())
        return cli::BookFail(kWho, opt::kExitUsage, "--out BOOK.pdf|DIR/ is required");
    // A trailing '/' alone picks the folder form; any other name must end in .pdf in any case.
    const bool folder = out.back() == '/';
    if (!folder && !EndsWith(Lower(out), ".pdf"))
        return cli::BookFail(kWho, opt::kExitUsage, "--out: give a name ending in .pdf, or a folder ending in /");
    if (args.Has("replace") && !folder)
        return cli::BookFail(kWho, opt::kExitUsage, "--replace goes with a folder --out DIR/");
    std::string outPath = out;
    // Strips every trailing '/' but keeps at least one character: "charts//" becomes "charts", and
    // "/" stays "/".
    while (folder && outPath.size() > 1 && outPath.back() == '/')
        outPath.pop_back();
    // A folder's parent is checked through a name beside the folder.
    if (!cli::CheckOutPath(folder ? outPath + ".new" : outPath, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    // These are the checks WritePageFolder makes again; doing them here turns a bad --out into a
    // usage error before the catalogues are loaded.
    if (folder) {
        const QFileInfo there(QString::fromStdString(outPath));
        if (there.exists() && !there.isDir())
            return cli::BookFail(kWho, opt::kExitUsage, "--out: " + outPath + " exists and is not a folder");
        if (there.isDir() && !QDir(there.filePath()).isEmpty() && !args.Has("replace"))
            return cli::BookFail(kWho, opt::kExitUsage, "--out: the folder " + outPath
                                                   + " holds files (give --replace to replace it)");
    }

    sFinderSetup setup;
    {
        // The observer's set beside the system file, else the built-in one.
        TSettings settings(workDir);
        // The settings object lives only in this block; the eyepiece set is read out of it, and a
        // reading problem is only a note, never a failure.
        settings.Read();
        std::string problem;
        setup.set = ReadEyepieceSet(settings, &problem);
        if (!problem.empty())
            cli::Note(kWho, problem);
    }
    // Checked before either value is read, so giving both is refused even when each one is in
    // range.
    if (args.Has("eyepiece") && args.Has("fov-deg"))
        return cli::BookFail(kWho, opt::kExitUsage, "give --eyepiece N or --fov-deg D, not both");
    int eyepiece = 1;
    // The upper bound is the size of the set, so with three eyepieces --eyepiece accepts 1..3; the
    // stored eyepiece counts from zero.
    if (!args.Integer("eyepiece", 1, static_cast<long>(setup.set.eyepieces.size()), eyepiece, err)
        || !args.Number("fov-deg", 0.05, 30, setup.fovDeg, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    setup.eyepiece = eyepiece - 1;
    if (!cli::ReadPaper(args, setup.format.paper, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);

    opt::sPlaceArgs place;
    // Without --utc the instant stays kJ2000, and setup.dated is false.
    double mjd = kJ2000;
    setup.dated = args.Has("utc");
    if ((setup.dated && !args.Date("utc", mjd, err)) || !opt::ReadPlace(args, place, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    // A place given without --utc is refused, since the place is used only for the transits of a
    // date.
    if (!setup.dated && place.given)
        return cli::BookFail(kWho, opt::kExitUsage, "the place options need --utc (the transit is for a date)");

    const GuiScope gui;
    sSky cat;
    if (!cli::PrepareBook(kWho, workDir, gui, cat, err))
        return cli::BookFail(kWho, opt::kExitFailed, err);

    sFinderBook book;
    // A list that cannot be found or read is a usage error, not a failed run.
    if (!ReadBookList(args.Value("list"), workDir, cat, book, err))
        return cli::BookFail(kWho, opt::kExitUsage, err);
    if (book.entries.empty())
        return cli::BookFail(kWho, opt::kExitUsage, "no entry of '" + args.Value("list") + "' could be found"
                                         + (book.notFound.empty() ? "" : ": " + book.notFound[0]));
    if (book.entries.size() > static_cast<std::size_t>(kMaxFinderPages)) {
        // With five entries beyond kMaxFinderPages, cut is 5 and those five are dropped from the
        // end; cut is kept in the book.
        book.cut = static_cast<int>(book.entries.size()) - kMaxFinderPages;
        book.entries.resize(kMaxFinderPages);
        cli::Note(kWho, "only the first " + std::to_string(kMaxFinderPages) + " entries are made; "
                            + std::to_string(book.cut) + " more were left out");
    }
    if (!book.notFound.empty())
        cli::Note(kWho, std::to_string(book.notFound.size()) + " not found, listed on the last page");

    // The sky takes the place and instant before the info context is made from it.
    cli::SetSkyPlace(place, mjd, cat);
    const sInfoContext ctx{cat};
    // setup holds the address of the local ctx, which lives until the pages are written.
    setup.ctx = &ctx;
    setup.base.mjd = mjd;
    setup.base.lon = place.lon;
    setup.base.lat = place.lat;
    setup.base.placeName = place.name;
    // The zone counts only when --zone was given on the command line.
    setup.base.hasZone = args.Has("zone");
    setup.base.zone = place.zone;
    setup.base.summer = place.summer;
    setup.base.look = eChartLook::Print;

    TAtlas atlas(1, 720, 720);
    cli::SetUpBookAtlas(atlas, cat);
    // Without a date the Sun, Moon and planets have no place on the charts.
    if (setup.dated)
        cat.bodies->List(atlas.body);

    const std::string title = "Finder charts: " + book.title;
    const int pages = FinderPageCount(book);
    auto paint = [&](QPainter& p, const QRectF& r, int i) { PaintFinderPage(p, r, i, atlas, book, setup); };
    // The folder form writes one SVG per page through WritePageFolder; the file form writes every
    // page into one PDF at outPath.
    const bool ok = folder ? WritePageFolder(outPath, pages, args.Has("replace"), setup.format,
                                             title.c_str(), paint, err)
                           : WritePagesFile(outPath, setup.format, title.c_str(), pages, paint, err);
    if (!ok)
        return cli::BookFail(kWho, opt::kExitFailed, err);
    return opt::kExitOk;
}

} // namespace cli
