/*
 * Ties each display switch to a 1-based row through a table of member pointers, so the window's
 * switch buttons and the digit string of `render --switches` can read and write fields by row
 * number. Row returns the field itself, Caption returns the button text, and Digits/FromDigits
 * turn the switches into one 0/1 character per row and back.
 */
#include "render/chart_view.h"

#include <iterator>

namespace {
// The switches in row order, with the captions of the window's switch
// buttons. A new switch is a field of sChartSwitches and a row here.
struct sSwitchRow {
    int sChartSwitches::*member;
    const char* caption;
};
constexpr sSwitchRow kRows[] = {
    {&sChartSwitches::milkyway, "MilkyWay"}, {&sChartSwitches::constellation, "Constellation"},
    {&sChartSwitches::bayer, "Bayer"},       {&sChartSwitches::flamsteed, "Flamsteed"},
    {&sChartSwitches::starName, "StarName"}, {&sChartSwitches::nebula, "Nebura e.t.c"},
    {&sChartSwitches::grid, "Grid"},         {&sChartSwitches::realistic, "Realistic"}};
// A field added without a row, or a row without a field, fails this check at compile time. Valid
// rows are 1 ... kCount, and row 1 is kRows[0].
static_assert(std::size(kRows) == sChartSwitches::kCount, "one row per switch");
} // namespace

int& sChartSwitches::Row(int row)
{
    return this->*kRows[row - 1].member;
}

int sChartSwitches::Row(int row) const
{
    return this->*kRows[row - 1].member;
}

const char* sChartSwitches::Caption(int row)
{
    return kRows[row - 1].caption;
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
    // The whole string is checked before anything is written, so a bad string leaves every switch
    // as it was. "1100101" (seven digits) and "1100101x" are both refused.
    if (digits.size() != static_cast<std::size_t>(kCount)
        || digits.find_first_not_of("01") != std::string::npos)
        return false;
    for (int row = 1; row <= kCount; ++row)
        Row(row) = digits[row - 1] - '0';
    return true;
}
