/*
 * Reads the system clock once and splits it into Universal Time calendar fields plus milliseconds.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace plat {

UtcTime NowUtc()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // A negative remainder, from a clock before the epoch, is moved into 0..999: -250 becomes 750.
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return UtcTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                   tm.tm_sec, static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

} // namespace plat
