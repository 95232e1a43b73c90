#pragma once
// The label beside the calendar clock: how far the set moment lies after or
// before the present ("After 12h00m", "Before 2Day06h00m", "After 150Day").
#include <string>

// `days` = set moment minus present, in days. Days are shown when there are
// any; hours and minutes only below 100 days, hours not when both they and
// the days are zero. The difference is taken to the nearest second first, so
// a whole number of hours never shows as the minute before it.
std::string TimeDiffText(double days);

// A calendar year as dates show it: four digits for 0..9999, otherwise a
// sign and at least four digits ("-0001", "+10000").
std::string YearText(int year);
