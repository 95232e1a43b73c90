#include "app/cli.h"

#include <cstdio>
#include <cstring>

int RunEphemCommand(int argc, char** argv);  // cli_ephem.cpp
int RunRenderCommand(int argc, char** argv); // cli_render.cpp

int RunCommand(int argc, char** argv)
{
    if (std::strcmp(argv[1], "ephem") == 0)
        return RunEphemCommand(argc, argv);
    if (std::strcmp(argv[1], "render") == 0)
        return RunRenderCommand(argc, argv);
    std::fprintf(stderr, "orvane3: unknown command '%s' (commands: ephem, render)\n", argv[1]);
    return 2;
}
