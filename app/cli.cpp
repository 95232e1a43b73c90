/*
 * Runs one headless command chosen by name. RunCommand compares the parsed command word with each
 * entry of kCommands in order. It hands the whole parsed argument set to the first match, whose
 * return value becomes the exit status.
 */
#include "app/cli.h"

#include <cstdio>
#include <string>

#include "app/cli_common.h"

int RunEphemCommand(const opt::sProgramArgs& prog);  // cli_ephem.cpp
int RunRenderCommand(const opt::sProgramArgs& prog); // cli_render.cpp
int RunInfoCommand(const opt::sProgramArgs& prog);   // cli_info.cpp
int RunCirclesCommand(const opt::sProgramArgs& prog); // cli_circles.cpp

namespace {

struct sCommand {
    const char* name;
    int (*run)(const opt::sProgramArgs&);
};

const sCommand kCommands[] = {
    {"ephem", RunEphemCommand},
    {"render", RunRenderCommand},
    {"info", RunInfoCommand},
    {"circles", RunCirclesCommand},
};

} // namespace

int RunCommand(const opt::sProgramArgs& prog)
{
    // A reader that goes away is reported as a write error, not a signal.
    cli::IgnoreBrokenPipe();
    std::string names;
    for (const sCommand& c : kCommands) {
        if (prog.command == c.name)
            return c.run(prog);
        // The name list grows as the loop goes, so it is complete only when nothing matched, which
        // is the only case that prints it, e.g. "ephem, render, info, circles".
        names += std::string(names.empty() ? "" : ", ") + c.name;
    }
    std::fprintf(stderr, "orvane3: unknown command '%s' (commands: %s)\n", prog.command.c_str(),
                 names.c_str());
    return opt::kExitUsage;
}
