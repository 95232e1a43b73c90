#pragma once
// One view of the star atlas: centre, scale, sensitivity, size and the
// display switches. The window holds one and changes it as the user moves;
// "render atlas" builds one from its options; the atlas draws what it is
// given. Switches are not kept in the system file: every start begins with
// the defaults below.
#include <string>

// The display switches, in the order of the window's switch rows (1 ... 8)
// and of the digits of `render --switches`.
struct sChartSwitches {
    int milkyway = 1;
    int constellation = 1;
    int bayer = 0;
    int flamsteed = 0;
    int starName = 1;
    int nebula = 0;
    int grid = 1;
    int realistic = 1;

    static constexpr int kCount = 8;
    // The switch of row 1 ... kCount.
    int& Row(int row);
    int Row(int row) const;
    // The caption of row 1 ... kCount's button in the window ("MilkyWay").
    static const char* Caption(int row);
    // One digit 0/1 per switch in row order: "11001011" for the defaults.
    std::string Digits() const;
    // Reads the form of Digits(); false (nothing changed) for anything else.
    bool FromDigits(const std::string& digits);

    bool operator==(const sChartSwitches&) const = default;
};

struct sChartView {
    static constexpr double kStartRa = 1.4835; // about 5h 40m

    double ra = kStartRa; // centre, J2000, radians
    double dec = 0;
    int scale = 1000;
    int sens = 0;     // -5 ... +5
    int width = 476;  // the window's chart frame at its design size
    int height = 499;
    sChartSwitches sw;

    bool operator==(const sChartView&) const = default;
};
