#include "cli/cli.h"

#include <cstdio>
#include <string>

#include "cli/cli_common.h"

int RunEphemCommand(const opt::sProgramArgs& prog);  // cli_ephem.cpp
int RunRenderCommand(const opt::sProgramArgs& prog); // cli_render.cpp
int RunInfoCommand(const opt::sProgramArgs& prog);   // cli_info.cpp
int RunCirclesCommand(const opt::sProgramArgs& prog); // cli_circles.cpp
int RunImportListCommand(const opt::sProgramArgs& prog); // cli_import_list.cpp
int RunExportListCommand(const opt::sProgramArgs& prog); // cli_export_list.cpp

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
    {"import-list", RunImportListCommand},
    {"export-list", RunExportListCommand},
};

} // namespace

int RunCommand(const opt::sProgramArgs& prog)
{
    // A reader that goes away is reported as a write error, not a signal.
    cli::IgnoreBrokenPipe();
    std::string names;
    for (const sCommand& c : kCommands) {
        if (prog.command == c.name)
            return cli::EndCommand(c.run(prog));
        names += std::string(names.empty() ? "" : ", ") + c.name;
    }
    std::fprintf(stderr, "orvane3: unknown command '%s' (commands: %s)\n", prog.command.c_str(),
                 names.c_str());
    return opt::kExitUsage;
}
