// Program entry of the planetarium: the headless commands, or the windows.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "session/options.h"
#include "app/startup.h"
#include "platform/files.h"

namespace {

const char* const kHelp =
    "Usage: orvane3 [--workdir DIR] [--place N]\n"
    "       orvane3 [--workdir DIR] COMMAND [ARGS...]\n"
    "Orvane III, a planetarium for observers: star atlas, planisphere, object\n"
    "information and setting circles.\n"
    "\n"
    "  --workdir DIR  the working folder (default $XDG_DATA_HOME/orvane3)\n"
    "  --place N      start with place N of the system file, without the opening dialog\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n"
    "\n"
    "Commands (each takes --help):\n"
    "  ephem          positions of the Sun, Moon, planets and Galilean satellites\n"
    "  render         draw the atlas, the planisphere or an object picture as PNG\n"
    "  info           the information text of one object (--object NAME or --type T)\n"
    "  circles        the setting-circle readings for a target from reference stars\n"
    "  import-list    an observing list (.skylist, CSV, text, JSON) into option files\n"
    "  export-list    an option file's points as CSV, .skylist or text\n"
    "\n"
    "Exit status: 0 done, 1 the work failed, 2 a wrong command line.\n";

} // namespace

int main(int argc, char** argv)
{
    opt::sProgramArgs prog;
    std::string err;
    if (!opt::ParseProgramArgs(argc, argv, prog, err)) {
        std::fprintf(stderr, "orvane3: %s\n", err.c_str());
        return opt::kExitUsage;
    }
    // Headless commands (ephem, render) need no display.
    if (prog.hasCommand)
        return RunCommand(prog);
    if (prog.help || prog.version) {
        std::fputs(prog.help ? kHelp : "orvane3 (Orvane III) " ORV_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? opt::kExitOk : opt::kExitFailed;
    }
    sWindowOptions options;
    options.workDir = prog.workdir.empty() ? plat::DefaultWorkDir() : prog.workdir;
    if (options.workDir.empty()) {
        std::fprintf(stderr, "orvane3: %s\n", plat::kNoWorkDirMessage);
        return opt::kExitFailed;
    }
    options.place = prog.place;
    return RunWindows(argc, argv, options);
}
