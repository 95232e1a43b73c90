#pragma once
// The system's clock value: one instant as a Modified Julian Date in UT, the
// observer's zone and summer-time offsets, and the local civil date and time
// derived from them.
#include <string>

class TMjd {
public:
    TMjd();

    void SetNow(int year, int month, int day, int hour, int minute, int second, double zone,
                int summer);
    // date "YYYY/MM/DD", time "HH:MM:SS" (separators are not examined)
    void SetNow(const std::string& date, const std::string& time, double zone, int summer);
    static double JULIAN(int year, int month, double day, double zone, int summer);
    // Days of the month: the Julian leap rule up to 1582, the Gregorian one
    // after, as JULIAN counts them.
    static int DaysInMonth(int year, int month);
    void SetLocal(double zone, int summer);
    static void MJD2DATE(double mjd, double zone, int summer, int& year, int& month, double& day);
    double GetMJD() const { return mjd; }
    void SetMJD(double m);
    int GetLyy() const { return lyy; }
    int GetLmm() const { return lmm; }
    int GetLdd() const { return ldd; }
    int GetLhh() const { return lhh; }
    int GetLms() const { return lms; }
    double GetLss() const { return lss; }
    double GetZone() const { return zone; }
    int GetSummer() const { return summer; }
    // Precession from this object's instant to mjdTo.
    void Epoch(double ra, double dec, double mjdTo, double pmRa, double pmDec, double& ra2,
               double& dec2) const;
    // Precession from epoch mjdFrom to epoch mjdTo.
    static void Epoch(double ra, double dec, double mjdFrom, double mjdTo, double pmRa,
                      double pmDec, double& ra2, double& dec2);
    // The precession itself: from the epoch T0 (Julian centuries from 1900)
    // over t centuries, proper motions in arcseconds per century. Epoch
    // gives it whole years; a body's place of date takes the exact span.
    static void PrecessCenturies(double ra, double dec, double T0, double t, double pmRa,
                                 double pmDec, double& ra2, double& dec2);
    double GetLSTime(double longitude) const;
    // Local mean sidereal time at any instant (the same formula).
    static double LSTime(double mjd, double longitude);
    void MJD2Local();
    static double AtnEx(double y, double x);
    // The whole-year estimate used by the back conversions and by Epoch.
    static int YearEstimate(double mjd);

    double mjd = 0;
    double zone = 0;
    int summer = 0;
    int lyy = 0, lmm = 0, ldd = 0, lhh = 0, lms = 0;
    double lss = 0;
};
