/*
 * Finds the folders the setup tool writes to and the planetarium the shortcuts point at.
 * DesktopFolder reads user-dirs.dirs under the configuration base that XdgBase gives and hands its
 * text to UserDirFromConfig, which scans the lines and unquotes values with Unquote.
 * ProgramsFolder only joins the data base with "applications". FindPlanetarium checks its two
 * candidate folders in order and keeps no state.
 */
#include "setup/setup_paths.h"

#include <cstdlib>
#include <unistd.h>

#include "platform/files.h"

namespace setup {

namespace {

// An XDG base folder from the environment; relative values are ignored.
std::string XdgBase(const char* variable, const std::string& home, const char* fallback)
{
    const char* v = std::getenv(variable);
    // Testing the first character for '/' also rejects an empty value, which then falls back to
    // home joined with `fallback`.
    if (v && v[0] == '/')
        return v;
    return plat::JoinPath(home, fallback);
}

// The text between the double quotes of a user-dirs value, with backslash
// escapes resolved; nullopt when the value is not quoted.
std::optional<std::string> Unquote(std::string_view v)
{
    if (v.size() < 2 || v.front() != '"')
        return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] == '"')
            return out;
        // A backslash takes the next character literally, so \" stays inside the value; any text
        // after the closing quote is ignored.
        if (v[i] == '\\' && i + 1 < v.size())
            ++i;
        out += v[i];
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> UserDirFromConfig(std::string_view text, std::string_view name,
                                             const std::string& home)
{
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        // The name must be followed directly by '=', so a longer name sharing the prefix, such as
        // XDG_DESKTOP_DIR2, does not match.
        if (line.size() <= name.size() || line.substr(0, name.size()) != name
            || line[name.size()] != '=')
            continue;
        const std::optional<std::string> v = Unquote(line.substr(name.size() + 1));
        if (!v)
            continue;
        // $HOME is replaced by `home`: "$HOME/Bureau" with home /home/u gives /home/u/Bureau. A
        // value of any other form leaves an earlier result as it was.
        if (*v == "$HOME" || v->rfind("$HOME/", 0) == 0)
            found = home + v->substr(5);
        else if (!v->empty() && v->front() == '/')
            found = *v;
    }
    return found;
}

std::string DesktopFolder(const std::string& home)
{
    const std::string config = plat::JoinPath(XdgBase("XDG_CONFIG_HOME", home, ".config"),
                                              "user-dirs.dirs");
    // The file is read through ReadFileBytes with 1 << 20 as its size limit; when that gives
    // nothing, or no line is usable, home/Desktop is used.
    if (const auto bytes = plat::ReadFileBytes(config, 1 << 20)) {
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        if (auto dir = UserDirFromConfig(text, "XDG_DESKTOP_DIR", home))
            return *dir;
    }
    return plat::JoinPath(home, "Desktop");
}

std::string ProgramsFolder(const std::string& home)
{
    return plat::JoinPath(XdgBase("XDG_DATA_HOME", home, ".local/share"), "applications");
}

std::string FindPlanetarium(const std::string& currentDir, const std::string& ownDir)
{
    for (const std::string& dir : {currentDir, ownDir}) {
        if (dir.empty())
            continue;
        const std::string program = plat::JoinPath(dir, kPlanetariumFile);
        // The file must exist and be executable by this process; the first folder that passes both
        // tests wins.
        if (plat::FileExists(program) && ::access(program.c_str(), X_OK) == 0)
            return dir;
    }
    return {};
}

} // namespace setup
