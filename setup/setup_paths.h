#pragma once
// Where the setup tool writes its shortcuts and where it finds the
// planetarium. Plain C++, no Qt.
#include <optional>
#include <string>
#include <string_view>

namespace setup {

// File name of the planetarium program.
inline constexpr const char* kPlanetariumFile = "orvane3";

// A folder named in the XDG user-dirs configuration text (the lines
// NAME="$HOME/..." or NAME="/..."); the last line for `name` counts. nullopt
// when the name is missing or its value is neither under $HOME nor absolute.
std::optional<std::string> UserDirFromConfig(std::string_view text, std::string_view name,
                                             const std::string& home);

// The desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs in $XDG_CONFIG_HOME
// (~/.config when that is unset, empty or relative), else ~/Desktop.
std::string DesktopFolder(const std::string& home);

// The folder of the menu's launchers: $XDG_DATA_HOME/applications
// (~/.local/share/applications when that is unset, empty or relative).
std::string ProgramsFolder(const std::string& home);

// The folder that holds the planetarium as an executable file: the current
// folder first, then `ownDir` (the folder of the setup tool itself). "" when
// neither does.
std::string FindPlanetarium(const std::string& currentDir, const std::string& ownDir);

} // namespace setup
