// Program entry of the planetarium: the headless commands, or the windows.
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "session/options.h"
#include "app/startup.h"
#include "platform/files.h"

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
        const std::string text =
            prog.help ? ProgramHelp() : std::string("orvane3 (Orvane III) " ORV_VERSION "\n");
        std::fputs(text.c_str(), stdout);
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
