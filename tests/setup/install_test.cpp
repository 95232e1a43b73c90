// Installing into a temporary prefix: the files in place, the desktop and
// AppStream validators content with them, the manual pages rendered without
// warnings and in step with the program's options, the installed program
// running from another folder with a new data home on its own shipped data;
// and the Debian package holding the installed files.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sys/stat.h>

#include "run_tool.h"
#include "scratch.h"

namespace {

// What an installation holds, below the prefix.
const char* const kInstalledFiles[] = {
    "bin/orvane3",
    "bin/linkmaker",
    "share/orvane3/Star.dat",
    "share/orvane3/Unsta.dat",
    "share/orvane3/Names.txt",
    "share/orvane3/SOURCES.md",
    "share/orvane3/LICENSE-d3-celestial.txt",
    "share/orvane3/LICENSE-OpenNGC-CC-BY-SA-4.0.txt",
    "share/orvane3/LICENSE-natural-earth-world-atlas.txt",
    "share/applications/org.orvane.orvane3.desktop",
    "share/metainfo/org.orvane.orvane3.metainfo.xml",
    "share/icons/hicolor/scalable/apps/org.orvane.orvane3.svg",
    "share/icons/hicolor/48x48/apps/org.orvane.orvane3.png",
    "share/man/man1/orvane3.1",
    "share/man/man1/linkmaker.1",
    "share/doc/orvane3/LICENSE",
};

// The installed program runs without a display, whatever the test has.
const std::map<std::string, std::string> kNoDisplay = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

// The map is taken by value, so the caller's map (such as kNoDisplay) stays as it was, and a copy
// with name added or overwritten is returned.
std::map<std::string, std::string> With(std::map<std::string, std::string> env,
                                        const std::string& name, const std::string& value)
{
    env[name] = value;
    return env;
}

// A fixture shared by the installed tests: the install runs once per suite into one scratch
// prefix, and each test reads that tree.
class Installed : public testing::Test {
protected:
    // The install runs once for the whole suite. Its status and combined output are stored rather
    // than asserted, so every test reports the failure together with the log.
    static void SetUpTestSuite()
    {
        // The prefix is held through a static pointer so that it is made in SetUpTestSuite and
        // released in TearDownTestSuite.
        prefix_ = new Scratch;
        // Runs cmake --install on the build tree with the scratch folder as the prefix.
        const ToolRun r = RunTool(ORV_CMAKE, {"--install", ORV_BUILD_DIR, "--prefix", prefix_->Path()});
        status_ = r.status;
        log_ = r.out + r.err;
    }
    static void TearDownTestSuite()
    {
        delete prefix_;
        prefix_ = nullptr;
    }
    // Each test stops at once when the install failed, printing the install log.
    void SetUp() override { ASSERT_EQ(status_, 0) << log_; }

    // Gives the absolute path of a file below the prefix. It works only between suite setup and
    // teardown, because prefix_ is null outside that span.
    static std::string P(const std::string& rel) { return prefix_->Path() + "/" + rel; }

    static Scratch* prefix_;
    static int status_;
    static std::string log_;
};

Scratch* Installed::prefix_ = nullptr;
// The status is -1 until the install has run, so a test reached without it fails the status check
// in SetUp.
int Installed::status_ = -1;
std::string Installed::log_;

TEST_F(Installed, FilesInPlace)
{
    // Each listed path must be a regular file. Every path below bin/ must carry the owner's
    // execute bit, and no other path may.
    for (const char* rel : kInstalledFiles) {
        struct stat st{};
        ASSERT_EQ(::stat(P(rel).c_str(), &st), 0) << rel;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << rel;
        // rfind from position 0 matches only at the start, so this is a prefix test.
        const bool program = std::string(rel).rfind("bin/", 0) == 0;
        EXPECT_EQ((st.st_mode & S_IXUSR) != 0, program) << rel;
    }
    // The program refuses catalogues in a folder others may write to.
    struct stat dir{};
    ASSERT_EQ(::stat(P("share/orvane3").c_str(), &dir), 0);
    // Neither the group nor others may hold the write bit on the data folder.
    EXPECT_EQ(dir.st_mode & (S_IWGRP | S_IWOTH), 0u);
    // The installed catalogue must be byte-equal to the one in the source tree.
    EXPECT_EQ(ReadFile(P("share/orvane3/Star.dat")), ReadFile(std::string(ORV_SOURCE_DIR) + "/data/Star.dat"));
}

TEST_F(Installed, DesktopEntryValidates)
{
    // The test is skipped, not failed, when the validator is absent.
    if (!HaveTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is missing (tools/install-deps.sh installs it)";
    const std::string entry = P("share/applications/org.orvane.orvane3.desktop");
    const ToolRun v = RunTool("desktop-file-validate", {entry});
    EXPECT_EQ(v.status, 0) << v.out << v.err;
    // Exit status 0 is not enough: any output at all fails the test.
    EXPECT_EQ(v.out + v.err, "") << "not even a hint";
    const std::string text = ReadFile(entry);
    // The entry launches the program by its bare name and names the icon by the id that the
    // installed icon files use as their base name.
    EXPECT_EQ(LineStarting(text, "Exec="), "Exec=orvane3");
    EXPECT_EQ(LineStarting(text, "Icon="), "Icon=org.orvane.orvane3");
}

TEST_F(Installed, MetainfoValidates)
{
    if (!HaveTool("appstreamcli"))
        GTEST_SKIP() << "appstreamcli is missing (tools/install-deps.sh installs it)";
    const std::string file = P("share/metainfo/org.orvane.orvane3.metainfo.xml");
    // Validates the file on its own and then the whole prefix tree, both offline and in pedantic
    // mode.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"validate", "--no-net", "--pedantic", file},
          std::vector<std::string>{"validate-tree", "--no-net", "--pedantic", prefix_->Path()}}) {
        const ToolRun v = RunTool("appstreamcli", args);
        EXPECT_EQ(v.status, 0) << args[0] << ": " << v.out << v.err;
        // Not one error, warning, note or pedantic remark.
        EXPECT_FALSE(std::regex_search(v.out + v.err, std::regex("(^|\n)[EWIP]: "))) << v.out << v.err;
    }
    // Checks the license lines and the launchable line, which must name the installed desktop
    // file.
    const std::string text = ReadFile(file);
    EXPECT_NE(text.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
    EXPECT_NE(text.find("<metadata_license>CC0-1.0</metadata_license>"), std::string::npos);
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">org.orvane.orvane3.desktop</launchable>"),
              std::string::npos);
}

TEST_F(Installed, ManualPagesRenderWithoutWarnings)
{
    if (!HaveTool("man"))
        GTEST_SKIP() << "man is missing (tools/install-deps.sh installs man-db)";
    for (const char* page : {"orvane3", "linkmaker"}) {
        // man -l renders the local file. The C.UTF-8 locale, 80 columns and cat as the pager make
        // the output fixed and non-interactive. --warnings sends rendering warnings to stderr,
        // which must stay empty.
        const ToolRun r = RunTool("man", {"--warnings", "-E", "UTF-8", "-l", P("share/man/man1/") + page + ".1"},
                                  {{"LC_ALL", "C.UTF-8"}, {"MANWIDTH", "80"}, {"MANPAGER", "cat"}});
        EXPECT_EQ(r.status, 0) << page << ": " << r.err;
        EXPECT_EQ(r.err, "") << page;
        // A section counts only as a heading on a line of its own, with a newline before and after
        // it.
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES"})
            EXPECT_NE(r.out.find(std::string("\n") + section + "\n"), std::string::npos) << page << " " << section;
    }
}

// Every option and command the installed program names in its help, and
// every option each command names in its own, stands in the manual page.
TEST_F(Installed, ManualPageListsEveryOptionAndCommand)
{
    std::string page = ReadFile(P("share/man/man1/orvane3.1"));
    // Roff escapes are stripped so that options in the page compare with plain help text: \-
    // becomes -, and the font changes \fB, \fI, \fR and \fP are dropped.
    page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
    page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");

    // kNoDisplay blanks the display variables, so the help is produced without a display.
    const ToolRun help = RunTool(P("bin/orvane3"), {"--help"}, kNoDisplay);
    ASSERT_EQ(help.status, 0) << help.err;
    // Matches long options such as --utc or --out; single-dash options are not checked.
    const std::regex option("--[a-z][a-z-]*");
    std::set<std::string> missing;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it)
        if (page.find(it->str()) == std::string::npos)
            missing.insert(it->str());

    // The command list: lines of two blanks and a name after "Commands".
    const std::size_t from = help.out.find("Commands");
    // Commands are searched for only after this word, so options listed earlier are not taken for
    // commands.
    ASSERT_NE(from, std::string::npos) << help.out;
    const std::string tail = help.out.substr(from);
    // A command line is a newline, two blanks, the name and a blank; for example "\n  ephem ..."
    // yields ephem.
    const std::regex commandLine("\n  ([a-z][a-z-]*) ");
    int commands = 0;
    for (std::sregex_iterator it(tail.begin(), tail.end(), commandLine), end; it != end; ++it) {
        const std::string cmd = (*it)[1];
        ++commands;
        // A command counts as documented through a .BI line starting with its quoted name and a
        // blank, or a .B line holding only the name.
        if (page.find("\n.BI \"" + cmd + " ") == std::string::npos &&
            page.find("\n.B " + cmd + "\n") == std::string::npos)
            missing.insert("command " + cmd);
        // Each command's own help is run and its options are checked against the same page; a
        // missing option is recorded with the command name in front.
        const ToolRun usage = RunTool(P("bin/orvane3"), {cmd, "--help"}, kNoDisplay);
        EXPECT_EQ(usage.status, 0) << cmd << ": " << usage.err;
        for (std::sregex_iterator o(usage.out.begin(), usage.out.end(), option), e; o != e; ++o)
            if (page.find(o->str()) == std::string::npos)
                missing.insert(cmd + " " + o->str());
    }
    // At least two commands must be found, so a help layout the pattern no longer matches fails
    // here instead of passing with nothing checked.
    EXPECT_GE(commands, 2) << help.out;
    EXPECT_TRUE(missing.empty()) << testing::PrintToString(missing);
}

// Adds a scratch folder per test, holding a working folder to run from and an empty folder for
// XDG_DATA_HOME.
class InstalledRun : public Installed {
protected:
    void SetUp() override
    {
        Installed::SetUp();
        std::filesystem::create_directories(place_ / "elsewhere");
        std::filesystem::create_directories(place_ / "newdata");
        // The no-display variables plus XDG_DATA_HOME pointing at the empty folder.
        env_ = With(kNoDisplay, "XDG_DATA_HOME", place_ / "newdata");
    }
    ToolRun Run(const std::vector<std::string>& args)
    {
        // Runs the installed binary with the test environment and with elsewhere as its working
        // folder, so relative outputs such as --out disc.png land there.
        return RunTool(P("bin/orvane3"), args, env_, place_ / "elsewhere");
    }
    Scratch place_;
    std::map<std::string, std::string> env_;
};

TEST_F(InstalledRun, FromAnotherFolderWithANewDataHome)
{
    const ToolRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find("Orvane III"), std::string::npos) << version.out;

    const ToolRun ephem = Run({"ephem", "--utc", "2026-12-15T22:00", "--body", "Sun"});
    EXPECT_EQ(ephem.status, 0) << ephem.err;
    EXPECT_NE(ephem.out.find("[Sun]"), std::string::npos) << ephem.out;

    const ToolRun disc = Run({"render", "planisphere", "--utc", "2026-12-15T22:00", "--out", "disc.png"});
    EXPECT_EQ(disc.status, 0) << disc.err;
    // A PNG file starts with the byte 0x89 followed by "PNG", so bytes 1 to 3 are compared.
    EXPECT_EQ(ReadFile(place_ / "elsewhere/disc.png").substr(1, 3), "PNG");
    // The new working folder was seeded from the installed catalogues.
    for (const char* name : {"Star.dat", "Unsta.dat", "Names.txt"})
        EXPECT_EQ(ReadFile(place_ / "newdata/orvane3/" + name), ReadFile(P("share/orvane3/") + name)) << name;
}

TEST_F(InstalledRun, InfoCommand)
{
    const ToolRun info = Run({"info", "--object", "Sirius", "--utc", "2026-12-15T22:00"});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Sirius"), std::string::npos) << info.out;
    // A name only the installed names file holds.
    const ToolRun acamar = Run({"find", "Acamar"});
    EXPECT_EQ(acamar.status, 0) << acamar.err;
    // rfind at position 0 requires the output to begin with the name, a tab, "star" and a tab.
    EXPECT_EQ(acamar.out.rfind("Acamar\tstar\t", 0), 0u) << acamar.out;
}

TEST_F(InstalledRun, UsesOnlyItsOwnShippedData)
{
    // Without the installed catalogue nothing seeds the working folder: the
    // program reads no catalogue from the source or build tree.
    const std::string star = P("share/orvane3/Star.dat");
    // The catalogue is moved aside only for this one run and is put back before any check, so a
    // failed expectation cannot leave the shared install broken for later tests.
    std::filesystem::rename(star, star + ".away");
    const ToolRun disc = Run({"render", "planisphere", "--utc", "2026-12-15T22:00", "--out", "disc.png"});
    std::filesystem::rename(star + ".away", star);
    // The run must exit with status 1 and name Star.dat in its error output.
    EXPECT_EQ(disc.status, 1) << disc.out << disc.err;
    EXPECT_NE(disc.err.find("Star.dat"), std::string::npos) << disc.err;
    // Nothing was seeded into the new data home.
    EXPECT_FALSE(std::filesystem::exists(place_ / "newdata/orvane3/Star.dat"));
}

// Builds the Debian package from the build tree's CPack config into a scratch folder. It is a
// plain test, so it does not use the shared install prefix.
TEST(Package, DebianPackageHoldsTheInstalledFiles)
{
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
        if (!HaveTool(tool))
            GTEST_SKIP() << tool << " is missing (tools/install-deps.sh installs dpkg-dev)";
    Scratch out;
    const ToolRun pack = RunTool(ORV_CPACK, {"--config", std::string(ORV_BUILD_DIR) + "/CPackConfig.cmake",
                                             "-G", "DEB", "-B", out.Path()});
    ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
    std::string deb;
    // If several .deb files are present, the last one listed is taken.
    for (const std::string& name : ListDir(out.Path()))
        if (name.size() > 4 && name.substr(name.size() - 4) == ".deb")
            deb = out / name;
    ASSERT_FALSE(deb.empty()) << pack.out;

    const ToolRun list = RunTool("dpkg-deb", {"-c", deb});
    ASSERT_EQ(list.status, 0) << list.err;
    // dpkg-deb -c lists members as ./usr/..., so each installed path must appear under ./usr
    // followed by a newline; the package therefore installs below /usr.
    for (const char* rel : kInstalledFiles)
        EXPECT_NE(list.out.find(std::string(" ./usr/") + rel + "\n"), std::string::npos) << rel;

    // Only the Package and Depends fields are printed.
    const ToolRun fields = RunTool("dpkg-deb", {"-f", deb, "Package", "Depends"});
    ASSERT_EQ(fields.status, 0) << fields.err;
    EXPECT_NE(fields.out.find("Package: orvane3\n"), std::string::npos) << fields.out;
    // Each dependency only has to appear somewhere in the printed fields, so version bounds next
    // to it are allowed.
    for (const char* dep : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6", "libqt6printsupport6",
                            "fonts-liberation2", "fonts-droid-fallback"})
        EXPECT_NE(fields.out.find(dep), std::string::npos) << dep << " in " << fields.out;
}

} // namespace
