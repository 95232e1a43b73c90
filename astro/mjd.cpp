#include "astro/mjd.h"
#include "platform/constants.h"

#include <cmath>
#include <cstdlib>

#include "astro/atnex.h"

namespace {

// Month lengths; element 0 is a placeholder.
constexpr int kMonthDays[13] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool IsLeap(int y)
{
    // Up to 1582 the Julian rule, from 1583 the Gregorian one, as JULIAN
    // counts the days of that year.
    if (y <= 1582)
        return y % 4 == 0;
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int MonthLength(int y, int m)
{
    return (m == 2 && IsLeap(y)) ? 29 : kMonthDays[m];
}

// Local date with fractional day of an instant, in the calendar the date
// parser reads: Julian up to 1582-10-04, Gregorian from 1582-10-15.
void Back(double mjd, double zone, int summer, int& year, int& month, double& dayFrac)
{
    int y = TMjd::YearEstimate(mjd);
    double d = mjd - TMjd::JULIAN(y, 1, 0, zone, summer);
    if (d < 1) {
        --y;
        d = mjd - TMjd::JULIAN(y, 1, 0, zone, summer);
    } else if (mjd - TMjd::JULIAN(y + 1, 1, 0, zone, summer) >= 1) {
        // The estimate can fall a year short around the reform, whose
        // year 1582 is counted from its Julian first of January.
        ++y;
        d = mjd - TMjd::JULIAN(y, 1, 0, zone, summer);
    }
    // Days of 1582 are counted from its Julian January 0; from the first
    // Gregorian day on, the ten dropped days are skipped.
    if (y == 1582 && mjd >= TMjd::JULIAN(1582, 10, 15, zone, summer))
        d += 10;
    int m = 1;
    double s = 0;
    const double whole = std::floor(d);
    while (m <= 12 && whole - s - MonthLength(y, m) > 0) {
        s += MonthLength(y, m);
        ++m;
    }
    if (m == 13) {
        ++y;
        m = 1;
    }
    year = y;
    month = m;
    // A whole local hour such as 13:00 comes out of the subtractions one or
    // two units in the last place short (12:59:59.9999998); a nudge far below
    // a microsecond keeps such instants on the right side of the second.
    dayFrac = d - s + 1e-10;
}

// The part of a text between 0-based positions [from, from + len), or "" when
// the text is shorter.
std::string Field(const std::string& s, std::size_t from, std::size_t len)
{
    return from < s.size() ? s.substr(from, len) : std::string();
}

// Numbers of the text form of SetNow: a field that is not numeric reads as 0.
int IntField(const std::string& s)
{
    return std::atoi(s.c_str());
}

double RealField(const std::string& s)
{
    return std::atof(s.c_str());
}

} // namespace

TMjd::TMjd() = default;

int TMjd::YearEstimate(double m)
{
    return static_cast<int>(std::floor(0.0027379093 * m + 1858.877));
}

int TMjd::DaysInMonth(int year, int month)
{
    return month >= 1 && month <= 12 ? MonthLength(year, month) : 0;
}

double TMjd::JULIAN(int y, int m, double d, double zone, int summer)
{
    // The reform test is made in single precision, as the calendar always did.
    const float t = static_cast<float>(y + (m - 1) / 12.0 + d / 365.25);
    if (m <= 2) {
        m += 12;
        y -= 1;
    }
    double v;
    if (static_cast<double>(t) >= 1582.78) {
        v = std::floor(365.25 * y) + y / 400 - y / 100 + std::floor(30.59 * (m - 2)) - 678912;
    } else if (y >= 0) {
        v = std::floor(365.25 * y) + std::floor(30.59 * (m - 2)) - 678914;
    } else {
        v = -std::floor(-365.25 * y) + std::floor(30.59 * (m - 2)) - 678915;
    }
    return v + d - (summer + zone) / 24.0;
}

void TMjd::SetNow(int year, int month, int day, int hour, int minute, int second, double z, int s)
{
    mjd = JULIAN(year, month, day + hour / 24.0 + (minute + second / 60.0) / 1440.0, z, s);
    MJD2Local();
}

void TMjd::SetNow(const std::string& date, const std::string& time, double z, int s)
{
    const int year = IntField(Field(date, 0, 4));
    const int month = IntField(Field(date, 5, 2));
    const double day = RealField(Field(date, 8, 2));
    const int hour = IntField(Field(time, 0, 2));
    const double minute = RealField(Field(time, 3, 2));
    const double second = RealField(Field(time, 6, 2));
    mjd = JULIAN(year, month, day + hour / 24.0 + (minute + second / 60.0) / 1440.0, z, s);
    MJD2Local();
}

void TMjd::SetLocal(double z, int s)
{
    zone = z;
    summer = s;
    MJD2Local();
}

void TMjd::MJD2DATE(double m, double z, int s, int& year, int& month, double& day)
{
    Back(m, z, s, year, month, day);
}

void TMjd::SetMJD(double m)
{
    mjd = m;
    MJD2Local();
}

void TMjd::MJD2Local()
{
    double r;
    Back(mjd, zone, summer, lyy, lmm, r);
    ldd = static_cast<int>(std::floor(r));
    const double hours = (r - ldd) * 24;
    lhh = static_cast<int>(std::floor(hours));
    const double minutes = (hours - lhh) * 60;
    lms = static_cast<int>(std::floor(minutes));
    lss = (minutes - lms) * 60;
}

void TMjd::Epoch(double ra, double dec, double mjdTo, double pmRa, double pmDec, double& ra2,
                 double& dec2) const
{
    Epoch(ra, dec, mjd, mjdTo, pmRa, pmDec, ra2, dec2);
}

void TMjd::Epoch(double ra, double dec, double mjdFrom, double mjdTo, double pmRa, double pmDec,
                 double& ra2, double& dec2)
{
    const int yFrom = YearEstimate(mjdFrom);
    const int yTo = YearEstimate(mjdTo);
    PrecessCenturies(ra, dec, (yFrom - 1900) / 100.0, (yTo - yFrom) / 100.0, pmRa, pmDec, ra2,
                     dec2);
}

void TMjd::PrecessCenturies(double ra, double dec, double T0, double t, double pmRa,
                            double pmDec, double& ra2, double& dec2)
{
    constexpr double arcsec = kPi / 648000;
    const double zeta = ((2304.25 + 1.396 * T0) * t + 0.302 * t * t + 0.018 * t * t * t) * arcsec;
    const double z = zeta + 0.791 * t * t * arcsec;
    const double theta =
        ((2004.682 - 0.853 * T0) * t - 0.426 * t * t - 0.042 * t * t * t) * arcsec;
    const double a0 = ra + pmRa * arcsec * t;
    const double d0 = dec + pmDec * arcsec * t;
    const double A = std::cos(d0) * std::sin(a0 + zeta);
    const double B = std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) -
                     std::sin(theta) * std::sin(d0);
    const double C = std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) +
                     std::cos(theta) * std::sin(d0);
    ra2 = ::AtnEx(A, B) + z;
    // arctan(C / sqrt(A^2 + B^2)), written so that a pole gives +-pi/2
    dec2 = std::atan2(C, std::sqrt(A * A + B * B));
}

double TMjd::LSTime(double m, double longitude)
{
    const double theta = 0.671262 + 1.002737909 * (m - 40000) + longitude / (2 * kPi);
    return 2 * kPi * (theta - std::floor(theta));
}

double TMjd::GetLSTime(double longitude) const
{
    return LSTime(mjd, longitude);
}

double TMjd::AtnEx(double y, double x)
{
    return ::AtnEx(y, x);
}
