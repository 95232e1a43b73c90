#pragma once
// The quadrant rule of AtnEx, one row a direction; shared by the test of
// the rule itself and the tests of the classes that hand it on.
#include "platform/constants.h"

namespace orvtest {

struct sAtnExCase {
    double y, x, want;
};

inline constexpr sAtnExCase kAtnExCases[] = {
    {0, 1, 2 * kPi},         {1, 1, kPi / 4},  {1, -1, 3 * kPi / 4},
    {-1, -1, 5 * kPi / 4},   {-1, 1, 7 * kPi / 4}, {0, -1, kPi},
    {1, 0, kPi / 2},         {-1, 0, 3 * kPi / 2}, {0, 0, 0},
};

} // namespace orvtest
