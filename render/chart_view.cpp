#include "render/chart_view.h"

namespace {
// Row order of the switches.
constexpr int sChartSwitches::*kRows[sChartSwitches::kCount] = {
    &sChartSwitches::milkyway, &sChartSwitches::constellation, &sChartSwitches::bayer,
    &sChartSwitches::flamsteed, &sChartSwitches::starName,     &sChartSwitches::nebula,
    &sChartSwitches::grid,      &sChartSwitches::realistic};
} // namespace

int& sChartSwitches::Row(int row)
{
    return this->*kRows[row - 1];
}

int sChartSwitches::Row(int row) const
{
    return this->*kRows[row - 1];
}

std::string sChartSwitches::Digits() const
{
    std::string out;
    for (int row = 1; row <= kCount; ++row)
        out += Row(row) ? '1' : '0';
    return out;
}

bool sChartSwitches::FromDigits(const std::string& digits)
{
    if (digits.size() != static_cast<std::size_t>(kCount)
        || digits.find_first_not_of("01") != std::string::npos)
        return false;
    for (int row = 1; row <= kCount; ++row)
        Row(row) = digits[row - 1] - '0';
    return true;
}
