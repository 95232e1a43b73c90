// "orvane3 ephem": positions of the Sun, Moon, planets and Galilean satellites.
#include <cstdio>

int RunEphemCommand(int, char**)
{
    std::fprintf(stderr, "orvane3 ephem: not built yet\n");
    return 2;
}
