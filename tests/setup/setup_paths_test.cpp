// Where the setup tool writes its shortcuts and where it finds the
// planetarium; the desktop-entry value and argument rules underneath.
#include <gtest/gtest.h>

#include "scratch.h"
#include "setup/desktop_entry.h"
#include "setup/setup_paths.h"

namespace {

// The last valid assignment of the key wins, and a later invalid one does not undo it ("a" then
// "relative" gives "a"). Only a double-quoted, closed value counts. $HOME expands only as a whole
// word followed by '/' or the end of the value, and any other value must be absolute. Escaped
// quotes are unescaped, leading blanks before the key are allowed, and a trailing slash is kept.
TEST(UserDirs, DesktopFolderFromTheConfiguration)
{
    const std::string home = "/home/u";
    const struct {
        const char* text;
        const char* expected; // nullptr: not found
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n", "/home/u/Desktop"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n  XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         "/home/u/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"$HOME\"", "/home/u"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"", "/home/u/"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"", "/srv/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/My \\\"Desk\\\"\"", "/home/u/My \"Desk\""},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/home/u/b"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"relative\"\n", "/home/u/a"},
        {"XDG_DESKTOP_DIR=\"Desktop\"", nullptr},
        {"XDG_DESKTOP_DIR=\"$HOMEX/a\"", nullptr},
        {"XDG_DESKTOP_DIR=$HOME/Desktop", nullptr},
        {"XDG_DESKTOP_DIR=\"$HOME/open", nullptr},
        {"XDG_DESKTOP_DIRX=\"$HOME/a\"", nullptr},
        {"#XDG_DESKTOP_DIR=\"$HOME/a\"", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto dir = setup::UserDirFromConfig(c.text, "XDG_DESKTOP_DIR", home);
        if (c.expected) {
            ASSERT_TRUE(dir.has_value()) << c.text;
            EXPECT_EQ(*dir, c.expected) << c.text;
        } else {
            // value_or shows what was found when nothing should have been.
            EXPECT_FALSE(dir.has_value()) << c.text << " -> " << dir.value_or("");
        }
    }
}

// Each side is set up as an executable file, a plain file, a folder or nothing named "orvane3".
// Only an executable regular file counts, and the current folder wins over the tool's own. The
// result is the folder, not the program path.
TEST(UserDirs, PlanetariumInTheCurrentFolderFirst)
{
    const struct {
        const char* what;
        const char* current; // what stands as "orvane3" there: x executable, f plain file, d folder, - nothing
        const char* own;
        const char* found;   // "cur", "own" or ""
    } cases[] = {
        {"both", "x", "x", "cur"},
        {"beside the tool", "-", "x", "own"},
        {"only here", "x", "-", "cur"},
        {"not executable here", "f", "x", "own"},
        {"a folder here", "d", "x", "own"},
        {"nowhere", "-", "-", ""},
        {"no program anywhere", "f", "d", ""},
    };
    for (const auto& c : cases) {
        Scratch root;
        for (const auto& [sub, kind] : {std::pair{"cur", c.current}, std::pair{"own", c.own}}) {
            const std::string dir = root / sub;
            std::filesystem::create_directories(dir);
            if (*kind == 'x')
                WriteFile(dir + "/orvane3", "#!/bin/sh\n", 0755);
            else if (*kind == 'f')
                WriteFile(dir + "/orvane3", "#!/bin/sh\n", 0644);
            else if (*kind == 'd')
                std::filesystem::create_directories(dir + "/orvane3");
        }
        // The expected folder, or "" when neither side qualifies.
        const std::string expected = *c.found ? root / c.found : std::string();
        EXPECT_EQ(setup::FindPlanetarium(root / "cur", root / "own"), expected) << c.what;
    }
    // Empty folder names find nothing instead of searching the process's current folder.
    EXPECT_EQ(setup::FindPlanetarium("", ""), "");
}

// Each pair is checked both ways. Only a leading space becomes \s, while inner and trailing ones
// stay; a backslash is doubled, and tab, newline and carriage return become \t, \n and \r.
TEST(DesktopEntryValues, EscapingRoundTrip)
{
    const struct {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"plain", "plain"},
        {" lead", "\\slead"},
        {"mid dle ", "mid dle "},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"line\nbreak\r", "line\\nbreak\\r"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dentry::EscapeValue(c.plain), c.escaped);
        EXPECT_EQ(dentry::UnescapeValue(c.escaped), c.plain);
    }
    // An unknown escape such as \; and a lone backslash at the end pass through unchanged.
    EXPECT_EQ(dentry::UnescapeValue("a\\;b\\"), "a\\;b\\") << "unknown escapes stay as they are";
}

// Blanks split words, and field codes such as %U and %f are dropped, while %% yields a literal %.
// Inside quotes \$, \\, \" and \` drop their backslash; outside quotes a backslash stays as it is.
// A quoted part joins the text touching it into one word, and "" yields an empty word.
TEST(DesktopEntryValues, ExecWords)
{
    const struct {
        const char* value; // unescaped
        std::vector<std::string> words;
    } cases[] = {
        {"/usr/bin/x", {"/usr/bin/x"}},
        {"  /usr/bin/x   -a\t-b ", {"/usr/bin/x", "-a", "-b"}},
        {"x %U %f", {"x"}},
        {"x %%U 5%%", {"x", "%U", "5%"}},
        {"\"/a b/x\" \"\"", {"/a b/x", ""}},
        {"\"a\\$b\"", {"a$b"}},
        {"\"a\\\\b\"", {"a\\b"}},
        {"\"q\\\"\\`\"", {"q\"`"}},
        {"un\\quoted", {"un\\quoted"}},
        {"pre\"quoted part\"post", {"prequoted partpost"}},
    };
    for (const auto& c : cases) {
        const auto words = dentry::SplitExec(c.value);
        ASSERT_TRUE(words.has_value()) << c.value;
        EXPECT_EQ(*words, c.words) << c.value;
    }
    // An unclosed quote makes the whole value unreadable instead of producing partial words.
    EXPECT_FALSE(dentry::SplitExec("\"open").has_value());
}

// Splitting and then joining must give the text back, except for extra blanks and for quotes that
// are not needed. A word is quoted when it holds a blank or is empty. A backslash is special only
// before a quote, and a run of them before a quote is halved: a\\\" splits to a\".
TEST(DesktopEntryValues, ArgumentWords)
{
    const struct {
        const char* text;
        std::vector<std::string> words;
        const char* joined; // nullptr: the text itself
    } cases[] = {
        {"", {}, nullptr},
        {"--place 2", {"--place", "2"}, nullptr},
        {"  --place   2 ", {"--place", "2"}, "--place 2"},
        {"--workdir \"/a b\"", {"--workdir", "/a b"}, nullptr},
        {"\"\" x", {"", "x"}, nullptr},
        {"a\\\"b", {"a\"b"}, nullptr},
        {"\"a\\\"b c\"", {"a\"b c"}, nullptr},
        {"C:\\dir", {"C:\\dir"}, nullptr},
        {"a\\\\\\\"", {"a\\\""}, nullptr},
        {"\"x \\\\\"", {"x \\"}, nullptr},
        {"pre\"mid dle\"post", {"premid dlepost"}, "\"premid dlepost\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dentry::SplitArguments(c.text), c.words) << c.text;
        EXPECT_EQ(dentry::JoinArguments(c.words), c.joined ? c.joined : c.text) << c.text;
    }
}

TEST(DesktopEntryValues, GroupKeys)
{
    // The header line ends in \r\n and must still be recognised. Name keeps its trailing blank ("N
    // "), Name[fr] is skipped, blanks around '=' are dropped, the first Exec wins, and keys from
    // other groups are ignored.
    const auto keys = dentry::ReadDesktopGroup("#c\n\n[Other]\nExec=no\n[Desktop Entry]\r\n"
                                               "Name=N \nName[fr]=F\nExec  =  x y\nExec=second\n"
                                               "[Desktop Action a]\nPath=/no\n");
    ASSERT_TRUE(keys.has_value());
    const std::map<std::string, std::string> expected{{"Name", "N "}, {"Exec", "x y"}};
    EXPECT_EQ(*keys, expected);
    // Refused: a key before any group, a key with a blank, an empty key, and text without a
    // [Desktop Entry] group.
    for (const char* bad : {"Exec=x\n[Desktop Entry]\n", "[Desktop Entry]\nBad Key=1\n",
                            "[Desktop Entry]\n=1\n", "[Other]\nExec=x\n"})
        EXPECT_FALSE(dentry::ReadDesktopGroup(bad).has_value()) << bad;
}

} // namespace
