// Program entry of the planetarium: the headless commands, or the windows.
#include "app/cli.h"
#include "app/startup.h"
#include "app/workdir.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // Headless commands (ephem, render) need no display.
    if (argc > 1 && argv[1][0] != '-')
        return RunCommand(argc, argv);
    const WorkDirChoice wd = ChooseWorkDir(argc, argv);
    if (!wd.error.empty()) {
        std::fprintf(stderr, "Orvane3: %s\n", wd.error.c_str());
        return 2;
    }
    sWindowOptions options;
    options.workDir = wd.dir;
    return RunWindows(argc, argv, options);
}
