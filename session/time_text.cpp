#include "session/time_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string TimeDiffText(double days)
{
    std::string text = days >= 0 ? "After " : "Before ";
    // The present is read to the second and the set moment is a whole
    // minute, so the difference is a whole number of seconds.
    const double secondsD = std::round(std::fabs(days) * 86400.0);
    if (!std::isfinite(secondsD) || secondsD > 1e15)
        return text + "---";
    long long seconds = static_cast<long long>(secondsD);
    const long long d = seconds / 86400;
    seconds -= d * 86400;
    char buf[32];
    if (d != 0) {
        std::snprintf(buf, sizeof buf, "%lldDay", d);
        text += buf;
    }
    if (d < 100) {
        const long long h = seconds / 3600;
        const long long m = (seconds - h * 3600) / 60;
        if (h != 0 || d != 0) {
            std::snprintf(buf, sizeof buf, "%02lldh", h);
            text += buf;
        }
        std::snprintf(buf, sizeof buf, "%02lldm", m);
        text += buf;
    }
    return text;
}

std::string YearText(int year)
{
    char buf[16];
    if (year >= 0 && year <= 9999)
        std::snprintf(buf, sizeof buf, "%04d", year);
    else
        std::snprintf(buf, sizeof buf, "%c%04lld", year < 0 ? '-' : '+',
                      std::llabs(static_cast<long long>(year)));
    return buf;
}
