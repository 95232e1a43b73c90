#include "astro/atnex.h"

#include <cmath>

double AtnEx(double y, double x)
{
    constexpr double pi = 3.14159265358979323846;
    if (x == 0.0) {
        if (y > 0.0)
            return pi / 2;
        if (y < 0.0)
            return 3 * pi / 2;
        return 0.0;
    }
    const double a = std::atan(y / x);
    if (x > 0.0)
        return y > 0.0 ? a : a + 2 * pi;
    return a + pi;
}
