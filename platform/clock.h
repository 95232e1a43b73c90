#pragma once
// Reading the computer clock in Universal Time.

namespace plat {

struct UtcTime {
    int year, month, day, hour, minute, second, msec;
};

UtcTime NowUtc();

} // namespace plat
