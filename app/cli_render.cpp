// "orvane3 render": draws a chart to a PNG file without a display.
#include <cstdio>

int RunRenderCommand(int, char**)
{
    std::fprintf(stderr, "orvane3 render: not built yet\n");
    return 2;
}
