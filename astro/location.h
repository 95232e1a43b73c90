/*
 * Declares TLocation: the place as lat and lng in radians, with height, temperature and pressure,
 * each paired with its other-unit copies, and the astronomical methods that use them.
 */
#pragma once
// The observing place: horizon coordinates, refraction, parallax, rise/set.

class TLocation {
public:
    TLocation();

    void SetMeter(double m);
    void SetFeet(double f);
    void SetTempC(double t);
    void SetTempF(double t);
    void SetHPA(double p);
    void SetIHG(double i);
    void SetMHG(double m);
    double GetMeter() const { return meter; }
    double GetFeet() const { return feet; }
    double GetTempC() const { return tempC; }
    double GetTempF() const { return tempF; }
    double GetHPA() const { return hpa; }
    double GetIHG() const { return ihg; }
    double GetMHG() const { return mhg; }

    void AziAlt(double mjd, double ra, double dec, double& az, double& alt) const;
    void AziAlt2(double lst, double ra, double dec, double& az, double& alt) const;
    void AziAlt2RaDc(double mjd, double az, double alt, double& ra, double& dec) const;
    // Takes a true altitude and returns the apparent one; RefractInv undoes it.
    double Refract(double trueAlt) const;
    double RefractInv(double apparentAlt) const;
    void Parallax(double mjd, double ra, double dec, double distKm, double& ra2, double& dec2,
                  double& dist2Km) const;
    static double GetChisinFai(double lat, double heightMetres);
    static double GetChisinDist(double lat);
    static double range(double lo, double hi, double x);
    // which: 0 rise, otherwise set. time: UT of the event after the reference
    // instant as an angle (2*pi = 24 h). az is written for set events only.
    bool RiseSet(int which, double mjd0, double zone, int summer, double ra, double dec,
                 double diameter, double distAu, int& dayShift, double& time, double& az) const;
    static double AtnEx(double y, double x);

    // The unit copies start at 0 and only the setters fill them, so with the defaults (50 m, 20 C,
    // 1000 hPa) heightRadii, feet, tempF, ihg and mhg read 0 until a setter runs.
    double heightRadii = 0;
    double meter = 50;
    double feet = 0;
    double tempC = 20;
    double tempF = 0;
    double hpa = 1000;
    double ihg = 0;
    double mhg = 0;
    double lat = 0.619591884457987;
    // lng is added to sidereal time as lng / (2*pi) of a turn, so east is positive.
    double lng = 2.4347343065320897;
};
