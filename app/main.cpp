// Program entry of the planetarium.
#include <cstdio>
#include <cstring>

#include "app/cli.h"

int main(int argc, char** argv)
{
    // Headless commands (ephem, render) need no display.
    if (argc > 1 && argv[1][0] != '-')
        return RunCommand(argc, argv);
    std::fprintf(stderr, "Orvane3: the main window is not built yet; "
                         "use the headless commands (see README).\n");
    return 0;
}
