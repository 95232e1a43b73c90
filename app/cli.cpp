#include "app/cli.h"

#include <cstdio>
#include <cstring>

int RunCommand(int argc, char** argv)
{
    (void)argc;
    std::fprintf(stderr, "orvane3: unknown command '%s'\n", argv[1]);
    return 2;
}
