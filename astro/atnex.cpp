/*
 * Takes atan(y/x) and moves it by quadrant: pi is added when x < 0, and 2*pi when x > 0 and y ≤ 0.
 */
#include "astro/atnex.h"
#include "platform/constants.h"

#include <cmath>

double AtnEx(double y, double x)
{
    if (x == 0.0) {
        if (y > 0.0)
            return kPi / 2;
        if (y < 0.0)
            return 3 * kPi / 2;
        return 0.0;
    }
    const double a = std::atan(y / x);
    if (x > 0.0)
        return y > 0.0 ? a : a + 2 * kPi;
    return a + kPi;
}
