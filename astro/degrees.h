#pragma once
// Angle text: radians to the fixed text forms of times and degrees and back.
// Texts are byte strings; the degree mark is 0xDF (Japanese) or 0xB0 (Western).
#include <stdexcept>
#include <string>

class TDegrees {
public:
    TDegrees() = default;

    void SetRad(double r) { rad = r; }
    double GetRad() const { return rad; }
    void SetLng(int l) { lng = l; }
    int GetLng() const { return lng; }
    std::string GetMark() const;
    std::string TextTime(int form, int decimals) const;
    std::string TextDeg(int form, int decimals) const;
    // Parsers throw std::invalid_argument when a field is not a number.
    static double Tim2Rad(const std::string& text);
    static double Deg2Rad(const std::string& text);
    static double Dsub(double a, double b);
    static double AdjustDeg(double x);
    static std::string Right(const std::string& s, int n);
    // Does nothing on purpose: the text forms are read back only through
    // Tim2Rad and Deg2Rad; this setter stays for callers that hand a text
    // over beside the angle.
    void SetText(const std::string&) {}

    double rad = 0;
    int lng = 0;
};
