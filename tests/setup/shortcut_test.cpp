// The shortcut writer and reader: every field written and read back, the
// fields a launcher cannot hold, wrong files, folders that cannot be written
// and the quoting of the program line.
#include <gtest/gtest.h>

#include <cctype>
#include <sys/stat.h>

#include "run_tool.h"
#include "scratch.h"
#include "setup/shortcut.h"

namespace {

// Key codes used for non-letter hot keys; they reappear as the low byte of the stored values in
// HotKeyFlagsInTheHighByte.
constexpr TShortCut kVkF5 = 0x74, kVkF12 = 0x7B;

// Every field of a shortcut, for comparing one with another.
struct Fields {
    std::string dir, name, link, work, icon, args;
    int iconNo = 0, showCmd = 0;
    unsigned hotKey = 0;
    // The defaulted comparison covers every field, so a single EXPECT_EQ compares whole shortcuts.
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const TSCMake& s)
{
    // Takes the stored show command and hot key rather than their decoded forms, so nothing is
    // lost in translation.
    return {s.SCDir, s.SCName, s.LinkPath, s.WorkDir, s.IconPath, s.Argument,
            s.IconNo, s.ShowCmd(), s.HotKey()};
}

// Lets gtest print both sides of a failed Fields comparison.
std::ostream& operator<<(std::ostream& os, const Fields& f)
{
    return os << "{dir '" << f.dir << "' name '" << f.name << "' link '" << f.link << "' work '"
              << f.work << "' icon '" << f.icon << "' #" << f.iconNo << " args '" << f.args
              << "' show " << f.showCmd << " hot " << f.hotKey << "}";
}

// A shortcut with a value in every field, for checking that a failed read
// leaves them alone.
void FillSentinels(TSCMake& s)
{
    // Every field holds something a failed read could not produce by resetting it, so any write
    // shows up in the comparison.
    s.SCDir = "/keep/";
    s.SCName = "keep";
    s.LinkPath = "/keep/prog";
    s.WorkDir = "/keep";
    s.IconPath = "keep.png";
    s.IconNo = 9;
    s.Argument = "--keep";
    s.SetWndState(TWndState::Minimize);
    s.SetSCKey(scCtrl | 'K');
}

// The smallest entry AnalizeLink accepts; state tests append a single key after it.
const char* const kValidEntry = "[Desktop Entry]\nType=Application\nName=x\nExec=/usr/bin/x\n";

// ---------------------------------------------------------------- round trip

struct RoundTripCase {
    const char* what;
    const char* name;
    const char* link;
    const char* work;
    const char* icon;
    int iconNo;
    const char* args; // in the form JoinArguments writes
    int state;        // -1 leaves the show command unset
    TShortCut key;
};

// Makes gtest show the case's label instead of the struct's raw bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.what;
}

class ShortcutRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(ShortcutRoundTrip, EveryFieldReadsBack)
{
    const RoundTripCase& c = GetParam();
    Scratch dir;
    TSCMake out;
    out.SCDir = dir.Path();
    out.SCName = c.name;
    out.LinkPath = c.link;
    out.WorkDir = c.work;
    out.IconPath = c.icon;
    out.IconNo = c.iconNo;
    out.Argument = c.args;
    // With -1 nothing is set, so both sides must keep ShowCmd at 0.
    if (c.state >= 0)
        out.SetWndState(static_cast<TWndState>(c.state));
    out.SetSCKey(c.key);
    ASSERT_EQ(out.CreateLink(), 0);

    const std::string file = dir / (std::string(c.name) + ".desktop");
    // Only the shortcut remains, which shows that any file used while writing has been renamed or
    // removed.
    ASSERT_EQ(ListDir(dir.Path()), std::vector<std::string>{std::string(c.name) + ".desktop"})
        << "no temporary file is left beside the shortcut";
    struct stat st{};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // (mode & 0444) >> 2 moves each read bit onto the execute bit of the same class. A 0644 file
    // must therefore have execute bits 0111, i.e. mode 0755.
    EXPECT_EQ(st.st_mode & 0111, (st.st_mode & 0444) >> 2) << "executable for whoever may read it";

    TSCMake in;
    ASSERT_EQ(in.AnalizeLink(file), 0);
    Fields expected = FieldsOf(out);
    // The reader gives the folder with a trailing '/', which the writer's value lacks.
    expected.dir = dir.Path() + "/";
    EXPECT_EQ(FieldsOf(in), expected);
    // The decoded window state and key must match too, not only their stored forms.
    EXPECT_EQ(in.GetWndState(), out.GetWndState());
    EXPECT_EQ(in.GetSCKey(), out.GetSCKey());

    // The validator comes with tools/install-deps.sh; a machine without it
    // cannot check the file.
    ASSERT_TRUE(HaveTool("desktop-file-validate"))
        << "desktop-file-validate is missing: run tools/install-deps.sh";
    // Only its hint on the three categories may remain.
    const ToolRun v = RunTool("desktop-file-validate", {file});
    EXPECT_EQ(v.status, 0) << v.out << v.err;
    EXPECT_EQ((v.out + v.err).find("error:"), std::string::npos) << v.out << v.err;
    EXPECT_EQ((v.out + v.err).find("warning:"), std::string::npos) << v.out << v.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutRoundTrip,
    testing::Values(
        RoundTripCase{"plain", "Orvane III", "/opt/orvane3/orvane3", "/opt/orvane3", "", 0, "", -1, 0},
        RoundTripCase{"spaces", "My Sky", "/home/u/My Programs/orvane3", "/home/u/My Programs",
                      "/usr/share/icons/hicolor/48x48/apps/sky.png", 2,
                      "--workdir \"/home/u/sky data\" --place 2", int(TWndState::Maximize),
                      TShortCut(scCtrl | scAlt | 'O')},
        RoundTripCase{"reserved", "Sky $HOME; #1", "/tmp/a$b`c\"d\\e/orv ane3", "/tmp/it's",
                      "icon-name", -1, "100% a\\\"b x=1 'q' ~ \"\" %U", int(TWndState::Minimize),
                      TShortCut(scShift | kVkF5)},
        RoundTripCase{"normal state", "n", "/bin/true", "", "", 0, "a\\b \"c \\\\\"",
                      int(TWndState::Normal), TShortCut(scShift | scCtrl | scAlt | kVkF12)},
        RoundTripCase{"blanks at the ends", " lead", "/opt/x/orvane3", "/work ", "icon ", 65535,
                      "\" a \"", -1, 'A'},
        RoundTripCase{"non-ASCII", "Planetarium \xE6\x98\x9F", "/opt/\xE6\x98\x9F/orvane3",
                      "/opt/\xE6\x98\x9F", "", 0, "--name \"\xC3\xA9t\xC3\xA9 \xE2\x98\x85\"", -1, 0}),
    [](const testing::TestParamInfo<RoundTripCase>& i) {
        // Case labels become test names: every character that is not a letter or digit turns into
        // '_', so "blanks at the ends" becomes "blanks_at_the_ends".
        std::string n;
        for (const char* p = i.param.what; *p; ++p)
            n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// ---------------------------------------------------------------- show command and hot key

TEST(ShortcutState, ShowCommandsOfTheWindowStates)
{
    const struct {
        TWndState set;
        int stored;
    } cases[] = {{TWndState::Normal, 5}, {TWndState::Maximize, 3}, {TWndState::Minimize, 7}};
    for (const auto& c : cases) {
        TSCMake s;
        // A fresh shortcut stores 0, the value for no show command.
        EXPECT_EQ(s.ShowCmd(), 0) << "unset at first";
        s.SetWndState(c.set);
        EXPECT_EQ(s.ShowCmd(), c.stored);
        EXPECT_EQ(s.GetWndState(), c.set);
    }
}

// 0, 1, a non-number and an empty value all read as Normal. A stored 1 keeps its number, while
// anything unreadable is stored as 0.
TEST(ShortcutState, StoredShowCommandsRead)
{
    const struct {
        const char* stored;
        int showCmd;
        TWndState state;
    } cases[] = {{"0", 0, TWndState::Normal},   {"1", 1, TWndState::Normal},
                 {"3", 3, TWndState::Maximize}, {"5", 5, TWndState::Normal},
                 {"7", 7, TWndState::Minimize}, {"x", 0, TWndState::Normal},
                 {"", 0, TWndState::Normal}};
    Scratch dir;
    for (const auto& c : cases) {
        WriteFile(dir / "s.desktop", std::string(kValidEntry) + "X-Linkmaker-ShowCommand=" + c.stored + "\n");
        TSCMake s;
        ASSERT_EQ(s.AnalizeLink(dir / "s.desktop"), 0);
        EXPECT_EQ(s.ShowCmd(), c.showCmd) << c.stored;
        EXPECT_EQ(s.GetWndState(), c.state) << c.stored;
    }
}

// In the expected values the key code fills the low byte, while shift, ctrl and alt add 0x100,
// 0x200 and 0x400. Shift with 'A' (0x41) gives 0x141, and all three with kVkF12 give 0x77B.
TEST(ShortcutState, HotKeyFlagsInTheHighByte)
{
    const struct {
        TShortCut set;
        unsigned stored;
        TShortCut read;
    } cases[] = {
        {'A', 0x041, 'A'},
        {TShortCut(scShift | 'A'), 0x141, TShortCut(scShift | 'A')},
        {TShortCut(scCtrl | kVkF5), 0x274, TShortCut(scCtrl | kVkF5)},
        {TShortCut(scAlt | kVkF5), 0x474, TShortCut(scAlt | kVkF5)},
        {TShortCut(scShift | scCtrl | scAlt | kVkF12), 0x77B, TShortCut(scShift | scCtrl | scAlt | kVkF12)},
        {scCtrl, 0, 0}, // no key: no flags either
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        TSCMake s;
        s.SetSCKey(c.set);
        EXPECT_EQ(s.HotKey(), c.stored) << std::hex << c.set;
        EXPECT_EQ(s.GetSCKey(), c.read) << std::hex << c.set;
    }
}

TEST(ShortcutState, HotKeyWithoutKeyIsWrittenAsNone)
{
    Scratch dir;
    // 1536 is 0x600: flags with no key. The reader keeps them, but CreateLink writes 0 and also
    // clears them in the object itself.
    WriteFile(dir / "in.desktop", std::string(kValidEntry) + "X-Linkmaker-HotKey=1536\n");
    TSCMake s;
    ASSERT_EQ(s.AnalizeLink(dir / "in.desktop"), 0);
    ASSERT_EQ(s.HotKey(), 0x600);
    EXPECT_EQ(s.GetSCKey(), scCtrl | scAlt);
    s.SCDir = dir.Path();
    s.SCName = "out";
    ASSERT_EQ(s.CreateLink(), 0);
    EXPECT_EQ(s.HotKey(), 0);
    EXPECT_EQ(LineStarting(ReadFile(dir / "out.desktop"), "X-Linkmaker-HotKey="), "X-Linkmaker-HotKey=0");
}

// ---------------------------------------------------------------- refused fields

struct RefusedCase {
    const char* what;
    const char* dir; // "" for none, "*" for the scratch folder
    const char* name;
    const char* link;
    const char* args;
};

// Each case must fail with -1 and write nothing. The current folder is moved into the scratch
// folder, so an empty SCDir that fell back to it would leave a visible file there.
TEST(ShortcutCreate, MissingOrUnstorableFieldsTouchNothing)
{
    const RefusedCase cases[] = {
        {"no name", "*", "", "/usr/bin/orvane3", ""},
        {"no folder", "", "n", "/usr/bin/orvane3", ""},
        {"no program", "*", "n", "", ""},
        {"a folder in the name", "*", "a/b", "/usr/bin/orvane3", ""},
        {"name '..'", "*", "..", "/usr/bin/orvane3", ""},
        {"'=' in the program", "*", "n", "/opt/a=b/orvane3", ""},
        {"a newline", "*", "n", "/usr/bin/orvane3", "a\nb"},
        {"a tab", "*", "n\tx", "/usr/bin/orvane3", ""},
        {"not UTF-8", "*", "n", "/opt/\xff/orvane3", ""},
    };
    for (const RefusedCase& c : cases) {
        Scratch dir;
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path()); // where an empty folder would write
        TSCMake s;
        s.SCDir = std::string(c.dir) == "*" ? dir.Path() : c.dir;
        s.SCName = c.name;
        s.LinkPath = c.link;
        s.Argument = c.args;
        const int result = s.CreateLink();
        // Restored before the checks, so the process no longer stands in a folder that is removed
        // at the end of the iteration.
        std::filesystem::current_path(before);
        EXPECT_EQ(result, -1) << c.what;
        EXPECT_TRUE(ListDir(dir.Path()).empty()) << c.what;
    }
}

TEST(ShortcutCreate, FolderThatCannotBeWrittenLeavesNoFile)
{
    const struct {
        const char* what;
        const char* dir; // below the scratch folder
    } cases[] = {
        {"the folder is a file", "file"},
        {"the folder is missing", "missing"},
        {"below a file", "file/sub"},
        {"a folder holds the shortcut's name", "taken"},
    };
    for (const auto& c : cases) {
        Scratch root;
        WriteFile(root / "file", "not a folder");
        // "taken" holds a folder with the shortcut's own file name, which the writer must neither
        // replace nor enter.
        std::filesystem::create_directories(root / "taken/n.desktop");
        const auto before = ListDir(root.Path());
        const auto takenBefore = ListDir(root / "taken");
        TSCMake s;
        s.SCDir = root / c.dir;
        s.SCName = "n";
        s.LinkPath = "/usr/bin/orvane3";
        // Only non-zero is required here, unlike the -1 of refused fields.
        EXPECT_NE(s.CreateLink(), 0) << c.what;
        EXPECT_EQ(ListDir(root.Path()), before) << c.what;
        EXPECT_EQ(ListDir(root / "taken"), takenBefore) << c.what;
        // The file standing in for a folder must come through unchanged.
        EXPECT_EQ(ReadFile(root / "file"), "not a folder") << c.what;
    }
}

TEST(ShortcutCreate, ReadOnlyFolderLeavesNoFile)
{
    // The superuser writes into a 0555 folder anyway, so the failure this test expects cannot
    // happen there.
    if (geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser";
    Scratch root;
    std::filesystem::create_directories(root / "ro");
    ::chmod((root / "ro").c_str(), 0555);
    TSCMake s;
    s.SCDir = root / "ro";
    s.SCName = "n";
    s.LinkPath = "/usr/bin/orvane3";
    EXPECT_NE(s.CreateLink(), 0);
    EXPECT_TRUE(ListDir(root / "ro").empty());
    ::chmod((root / "ro").c_str(), 0755);
}

// ---------------------------------------------------------------- reading

TEST(ShortcutAnalize, OnlyDesktopEntriesAreRead)
{
    // Every file holds a valid launcher: only the name is wrong.
    for (const char* name : {"x.lnk", "x.desktop.bak", "x", "x.DESKTOP", "xdesktop", "x.desktop~"}) {
        Scratch dir;
        WriteFile(dir / name, kValidEntry);
        TSCMake s;
        FillSentinels(s);
        const Fields before = FieldsOf(s);
        EXPECT_EQ(s.AnalizeLink(dir / name), -1) << name;
        EXPECT_EQ(FieldsOf(s), before) << name;
    }
}

// Each malformed file gives -1 and leaves every field as it was, so a failed read never half-fills
// a shortcut.
TEST(ShortcutAnalize, FilesThatAreNoLauncherLeaveTheFields)
{
    const struct {
        const char* what;
        const char* text; // nullptr: no file at all
    } cases[] = {
        {"missing file", nullptr},
        {"empty file", ""},
        {"no group", "Exec=/usr/bin/x\n"},
        {"another group only", "[Desktop Action new]\nExec=/usr/bin/x\n"},
        {"no Exec", "[Desktop Entry]\nType=Application\nName=x\n"},
        {"empty Exec", "[Desktop Entry]\nExec=\n"},
        {"Exec of field codes only", "[Desktop Entry]\nExec=%U\n"},
        {"open quote", "[Desktop Entry]\nExec=\"/usr/bin/x\n"},
        {"a line without '='", "[Desktop Entry]\nExec=/usr/bin/x\ngarbage\n"},
        {"an unclosed group header", "[Desktop Entry\nExec=/usr/bin/x\n"},
        {"not UTF-8", "[Desktop Entry]\nExec=/usr/bin/\xff\n"},
    };
    for (const auto& c : cases) {
        Scratch dir;
        if (c.text)
            WriteFile(dir / "x.desktop", c.text);
        TSCMake s;
        FillSentinels(s);
        const Fields before = FieldsOf(s);
        EXPECT_EQ(s.AnalizeLink(dir / "x.desktop"), -1) << c.what;
        EXPECT_EQ(FieldsOf(s), before) << c.what;
    }
    // A folder carrying the right suffix is refused too.
    Scratch dir;
    std::filesystem::create_directories(dir / "folder.desktop");
    TSCMake s;
    EXPECT_EQ(s.AnalizeLink(dir / "folder.desktop"), -1) << "a folder";
}

// SCName comes from the file name ("other"), not from the Name key. The quoted program keeps its
// blank, and %F is dropped from the arguments. Path gives WorkDir, keys of the action group are
// ignored, and missing X-Linkmaker keys leave show command and hot key at 0.
TEST(ShortcutAnalize, ReadsAnEntryWrittenByOthers)
{
    Scratch dir;
    WriteFile(dir / "other.desktop",
              "# written by hand\n[Desktop Entry]\nName=Other\nName[de]=Andere\n"
              "Exec = \"/opt/other app/run\" --go %F\nIcon=other\nPath=/opt\n"
              "[Desktop Action x]\nExec=/bin/false\nPath=/elsewhere\n");
    TSCMake s;
    ASSERT_EQ(s.AnalizeLink(dir / "other.desktop"), 0);
    EXPECT_EQ(s.SCName, "other");
    EXPECT_EQ(s.LinkPath, "/opt/other app/run");
    EXPECT_EQ(s.Argument, "--go");
    EXPECT_EQ(s.WorkDir, "/opt");
    EXPECT_EQ(s.IconPath, "other");
    EXPECT_EQ(s.IconNo, 0);
    EXPECT_EQ(s.ShowCmd(), 0);
    EXPECT_EQ(s.HotKey(), 0);
}

// ---------------------------------------------------------------- the program line

TEST(ShortcutExec, QuotingOfTheProgramLine)
{
    const struct {
        const char* link;
        const char* args;
        const char* line; // as it stands in the file
    } cases[] = {
        {"/usr/bin/orvane3", "--place 2", "Exec=/usr/bin/orvane3 --place 2"},
        {"/opt/my programs/orvane3", "", "Exec=\"/opt/my programs/orvane3\""},
        {"/opt/my programs/orvane3", "--workdir \"/tmp/a b\"",
         "Exec=\"/opt/my programs/orvane3\" --workdir \"/tmp/a b\""},
        {"/opt/a$b/orvane3", "", "Exec=\"/opt/a\\\\$b/orvane3\""},
        {"/opt/back\\slash/orvane3", "", "Exec=\"/opt/back\\\\\\\\slash/orvane3\""},
        {"/opt/q\"uote/orvane3", "", "Exec=\"/opt/q\\\\\"uote/orvane3\""},
        {"/opt/orvane3", "50% \"\"", "Exec=/opt/orvane3 50%% \"\""},
        {"/opt/tick`/orvane3", "it's", "Exec=\"/opt/tick\\\\`/orvane3\" \"it's\""},
    };
    for (const auto& c : cases) {
        Scratch dir;
        TSCMake s;
        s.SCDir = dir.Path();
        s.SCName = "q";
        s.LinkPath = c.link;
        s.Argument = c.args;
        ASSERT_EQ(s.CreateLink(), 0) << c.link;
        EXPECT_EQ(LineStarting(ReadFile(dir / "q.desktop"), "Exec="), c.line);
    }
}

} // namespace
