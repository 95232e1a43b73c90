/*
 * Runs one headless command by its name and builds the program's top-level help from the same
 * command table. RunCommand walks kCommands, runs the first entry whose name equals prog.command
 * and passes its status through cli::EndCommand; an unknown name prints every known name and gives
 * the usage status. ProgramHelp puts the program options from opt::kProgramOptions and the rows of
 * kCommands into two help sections. A new command therefore needs one row in kCommands and its run
 * function declared beside the others.
 */
#include "cli/cli.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_common.h"

// The run functions of the commands; each parses its own arguments from prog and returns an exit
// status.
int RunEphemCommand(const opt::sProgramArgs& prog);  // cli_ephem.cpp
int RunRenderCommand(const opt::sProgramArgs& prog); // cli_render.cpp
int RunInfoCommand(const opt::sProgramArgs& prog);   // cli_info.cpp
int RunCirclesCommand(const opt::sProgramArgs& prog); // cli_circles.cpp
int RunImportListCommand(const opt::sProgramArgs& prog); // cli_import_list.cpp
int RunExportListCommand(const opt::sProgramArgs& prog); // cli_export_list.cpp
int RunFindCommand(const opt::sProgramArgs& prog);       // cli_find.cpp
int RunImportOrbitsCommand(const opt::sProgramArgs& prog); // cli_import_orbits.cpp

namespace {

// A command: its name, its line in the program's help, and its work.
struct sCommand {
    // Matched exactly (case-sensitive) against the command word.
    const char* name;
    const char* summary;
    int (*run)(const opt::sProgramArgs&);
};

// The commands, in the order the program's help lists them.
const sCommand kCommands[] = {
    {"ephem", "positions of the Sun, Moon, planets and Galilean satellites", RunEphemCommand},
    {"render", "draw the atlas, the planisphere or an object picture as PNG", RunRenderCommand},
    {"info", "the information text of one object (--object NAME or --type T)", RunInfoCommand},
    {"circles", "the setting-circle readings for a target from reference stars",
     RunCirclesCommand},
    {"import-list", "an observing list (.skylist, CSV, text, JSON) into option files",
     RunImportListCommand},
    {"export-list", "an option file's points as CSV, .skylist or text", RunExportListCommand},
    {"find", "objects whose names match a query (stars, deep-sky, constellations, bodies)",
     RunFindCommand},
    {"import-orbits", "comet and minor-planet elements into the working folder",
     RunImportOrbitsCommand},
};

} // namespace

// The names string is only needed when no entry matches; by then it holds every name in table
// order, e.g. "ephem, render, info, ...".
int RunCommand(const opt::sProgramArgs& prog)
{
    // A reader that goes away is reported as a write error, not a signal.
    cli::IgnoreBrokenPipe();
    std::string names;
    for (const sCommand& c : kCommands) {
        if (prog.command == c.name)
            return cli::EndCommand(c.run(prog));
        // Only entries that did not match reach this line, so a miss collects the whole table.
        names += std::string(names.empty() ? "" : ", ") + c.name;
    }
    std::fprintf(stderr, "orvane3: unknown command '%s' (commands: %s)\n", prog.command.c_str(),
                 names.c_str());
    // Nothing has run, so the usage status is returned without EndCommand.
    return opt::kExitUsage;
}

// The first usage line lists every program option that is not a flag; flags appear only in the
// option rows below.
std::string ProgramHelp()
{
    std::vector<cli::sHelpRow> options, commands;
    std::string windowLine;
    for (const opt::OptionDef& d : opt::kProgramOptions) {
        options.push_back({cli::OptionHead(d), d.help});
        if (d.kind != opt::Kind::Flag)
            windowLine += " [" + cli::OptionHead(d) + "]";
    }
    for (const sCommand& c : kCommands)
        commands.push_back({c.name, c.summary});
    std::vector<cli::sHelpRow> all = options;
    all.insert(all.end(), commands.begin(), commands.end());
    // One column over options and commands together, so the descriptions of both sections line up.
    const std::size_t column = cli::HelpColumn(all);
    return "Usage: orvane3" + windowLine + "\n"
           + "       orvane3 [" + cli::OptionHead(opt::kWorkdirOption) + "] COMMAND [ARGS...]\n"
           + "Orvane III, a planetarium for observers: star atlas, planisphere, object\n"
             "information and setting circles.\n"
             "\n"
           + cli::HelpLines(options, column)
           + "\n"
             "Commands (each takes --help):\n"
           + cli::HelpLines(commands, column)
           + "\n"
             "Exit status: 0 done, 1 the work failed, 2 a wrong command line.\n";
}
