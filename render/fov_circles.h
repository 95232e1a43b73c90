#pragma once
// Field-of-view circles: the observer's telescope, eyepieces, finder and
// reflex-finder rings, and the circles they give on a chart. An eyepiece
// shows a true field of its apparent field x its focal length / the
// telescope's focal length. The atlas draws the circles it is handed at the
// chart's centre with their true-field labels; an empty set draws nothing.
#include <cstddef>
#include <string>
#include <vector>

struct sEyepiece {
    double focalMm = 25;
    double apparentDeg = 52;
};

struct sEyepieceSet {
    double telescopeFocalMm = 1000;
    double apertureMm = 200;
    std::vector<sEyepiece> eyepieces{{25, 52}, {10, 52}};
    // True field of the optical finder, degrees.
    double finderFieldDeg = 5;
    // True diameters of the reflex finder's rings, degrees.
    std::vector<double> reflexRingsDeg{0.5, 2, 4};

    // The set used when none is stored: a 1000 mm f/5 telescope with a
    // 25 mm and a 10 mm eyepiece of 52 degrees, a 5 degree finder and the
    // 0.5/2/4 degree reflex rings.
    static sEyepieceSet Default() { return {}; }
    // True field of eyepiece i (0-based) in degrees; 0 for an index outside
    // the set or a telescope focal length that is not positive.
    double TrueFieldDeg(std::size_t i) const;
    // Magnification with eyepiece i; 0 likewise.
    double Magnification(std::size_t i) const;
    // Empty when the set can be used, else what is wrong, one line:
    // focal lengths and fields positive and finite, apparent fields up to
    // 120 degrees, true fields up to 60 degrees.
    std::string Problem() const;
};

// What a circle stands for; the kinds are drawn alike, the label tells them
// apart.
enum class eFovKind { Eyepiece, Finder, Reflex };

struct sFovCircle {
    eFovKind kind = eFovKind::Eyepiece;
    double diameterDeg = 0;
    // Label text in the charts' Western code page (degree mark 0xB0).
    std::string label;
};

// "1.3°" in the Western code page: whole degrees from 10, one decimal from
// 1, two below; under a degree the arcminutes too ("0.52° (31')").
std::string FovText(double deg);

// The eyepiece circles (all, or only eyepiece `only` when it is a valid
// index), labelled "25 mm 1.3°".
std::vector<sFovCircle> EyepieceCircles(const sEyepieceSet& set, int only = -1);
// The finder's circle ("Finder 5°") and the reflex rings ("Ring 2°").
std::vector<sFovCircle> FinderCircles(const sEyepieceSet& set);
