#include "astro/sphere.h"
#include "platform/constants.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(TSphere, PositionAngle)
{
    struct C { double l1, f1, l2, f2, want; } cases[] = {
        {0, 0, 0, 0.1, 0},       {0, 0, 0, -0.1, kPi},      {0, 0, 0.1, 0, kPi / 2},
        {0, 0, -0.1, 0, 3 * kPi / 2}, {0, 0, 0, 0, 0},
        // along the parallel the great circle starts north of east:
        // tan pa = sin dl / (cos f1 tan f2 - sin f1 cos dl)
        {1, 0.5, 1.2, 0.5, 1.52273},
    };
    TSphere s;
    for (const auto& c : cases)
        EXPECT_NEAR(s.PositionAngle(c.l1, c.f1, c.l2, c.f2), c.want, 1e-4)
            << c.l1 << "," << c.f1 << " -> " << c.l2 << "," << c.f2;
}

TEST(TSphere, AngularDistance)
{
    struct C { double l1, f1, l2, f2, want; } cases[] = {
        {0, 0, kPi / 2, 0, kPi / 2},
        {0, 0.3, kPi, 0.4, kPi - 0.7},
        {0, 0, -kPi / 6, 0, kPi / 6},   // 30 degrees west, not 0
        {0, 0, 0, 0.5, 0.5},
        {1, -0.4, 2.5, 0.7, 0},         // general case, checked against the cosine rule
        {0.2, 0.1, 0.25, 0.12, 0},
    };
    TSphere s;
    for (const auto& c : cases) {
        const double pa = s.PositionAngle(c.l1, c.f1, c.l2, c.f2);
        double want = c.want;
        if (want == 0)
            want = std::acos(std::sin(c.f1) * std::sin(c.f2) +
                             std::cos(c.f1) * std::cos(c.f2) * std::cos(c.l2 - c.l1));
        EXPECT_NEAR(s.AngularDistance(c.l1, c.f1, c.l2, c.f2, pa), want, 1e-12)
            << c.l1 << "," << c.f1 << " -> " << c.l2 << "," << c.f2;
    }
}

TEST(TSphere, DestinationPoint)
{
    TSphere s;
    double l, f;
    s.DLpointB(0, 0, kPi / 2, 0.5, l, f);
    EXPECT_NEAR(l, 0.5, 1e-12);
    EXPECT_NEAR(f, 0, 1e-12);
    s.DLpointB(1, 0.2, 0, 0.3, l, f); // along the meridian
    EXPECT_NEAR(l, 1, 1e-12);
    EXPECT_NEAR(f, 0.5, 1e-12);
    // going from a point by the position angle and distance of a second point
    // arrives at the second point, in both hemispheres
    const double pts[][4] = {{0.3, 0.4, 1.1, 0.9}, {2.0, -0.6, 1.5, -0.2}, {5.9, 0.1, 0.2, -0.3}};
    for (const auto& p : pts) {
        const double pa = s.PositionAngle(p[0], p[1], p[2], p[3]);
        const double d = s.AngularDistance(p[0], p[1], p[2], p[3], pa);
        s.DLpointB(p[0], p[1], pa, d, l, f);
        EXPECT_NEAR(std::remainder(l - p[2], 2 * kPi), 0, 1e-9);
        EXPECT_NEAR(f, p[3], 1e-9);
    }
}

TEST(TSphere, DevideAndSteps)
{
    TSphere s;
    double l, f;
    s.Devide(0, 0, 0.4, 0, 1, 2, l, f);
    EXPECT_NEAR(l, 0.2, 1e-12);
    EXPECT_NEAR(f, 0, 1e-12);
    EXPECT_FALSE(s.DevideByPA(0, 0, 0.4, 0, 0.1, 2, l, f));
    EXPECT_NEAR(l, 0.2, 1e-12);
    EXPECT_TRUE(s.DevideByPA(0, 0, 0.4, 0, 0.1, 5, l, f)); // clamped to point 2
    EXPECT_EQ(l, 0.4);
    EXPECT_EQ(f, 0);
}

TEST(TSphere, InnerAngleAndReduce)
{
    TSphere s;
    // at the origin, between the direction east (point 1) and north (point 3)
    EXPECT_NEAR(s.InnerAngle(0.1, 0, 0, 0, 0, 0.1), kPi / 2, 1e-12);
    double a = -0.5;
    s.ad(a);
    EXPECT_NEAR(a, kTwoPiShort - 0.5, 1e-15);
    a = 13;
    s.ad(a);
    EXPECT_NEAR(a, 13 - 2 * kTwoPiShort, 1e-12);
}

// A sky position (l, f) read in a frame whose pole lies at (poleL, poleF):
// latitude from the distance to the pole, longitude from the position
// angle at the pole.
void ToFrame(double poleL, double poleF, double l, double f, double& la, double& fa)
{
    const TSphere s;
    const double pa = s.PositionAngle(poleL, poleF, l, f);
    const double d = s.AngularDistance(poleL, poleF, l, f, pa);
    fa = kPi / 2 - d;
    la = -pa;
}

TEST(TSphere, PolePositionIdenticalFrames)
{
    TSphere s;
    double lAB, fAB, lBA, fBA;
    s.PolePosition(1.0, 0.3, 2.0, -0.2, 1.0, 0.3, 2.0, -0.2, 51000, 51000, 51000, lAB, fAB, lBA, fBA);
    EXPECT_NEAR(fAB, kPi / 2, 1e-9);
    EXPECT_NEAR(fBA, kPi / 2, 1e-9);
}

TEST(TSphere, PolePositionAndFrameConversionRoundTrip)
{
    // Frame A is the sky turned about an axis whose pole lies at (0.5, 1.3)
    // in sky coordinates; two stars seen in both frames give back that pole,
    // and RDobj then converts any sky position into frame A.
    TSphere s;
    const double poleL = 0.5, poleF = 1.3;
    auto toA = [&](double l, double f, double& la, double& fa) { ToFrame(poleL, poleF, l, f, la, fa); };
    double a1l, a1f, a2l, a2f;
    toA(1.0, 0.2, a1l, a1f);
    toA(2.2, 0.6, a2l, a2f);
    double lAB, fAB, lBA, fBA;
    s.PolePosition(a1l, a1f, a2l, a2f, 1.0, 0.2, 2.2, 0.6, 0, 0, 0, lAB, fAB, lBA, fBA);
    EXPECT_NEAR(fAB, poleF, 1e-9);
    EXPECT_NEAR(std::remainder(lAB - poleL, 2 * kPi), 0, 1e-9);
    // a third star converts to its frame-A reading
    double a3l, a3f, rl, rf;
    toA(3.0, -0.3, a3l, a3f);
    s.RDobj(3.0, -0.3, lAB, lBA, fBA, rl, rf);
    EXPECT_NEAR(rf, a3f, 1e-9);
    EXPECT_NEAR(std::remainder(rl - a3l, 2 * kPi), 0, 1e-9);
}

TEST(TSphere, PolePositionFollowsTheSkyBetweenMeasurements)
{
    // The second frame turns with the sky: a star's longitude in it grows
    // at the sidereal rate (1.00273791 turns a day). Star 2 is measured
    // 0.01 day after star 1, and the pole is wanted 0.03 day after star 1;
    // the frame fixed to the sky is the one of the round-trip case.
    TSphere s;
    const double rate = 1.00273791 * kTwoPi; // radians a day
    const double poleL = 0.5, poleF = 1.3;
    auto toA = [&](double l, double f, double& la, double& fa) { ToFrame(poleL, poleF, l, f, la, fa); };
    const double t1 = 60000.0, t2 = t1 + 0.01, t = t1 + 0.03;
    double a1l, a1f, a2l, a2f;
    toA(1.0, 0.2, a1l, a1f);
    toA(2.2, 0.6, a2l, a2f);
    double lAB, fAB, lBA, fBA;
    s.PolePosition(a1l, a1f, a2l, a2f, 1.0, 0.2, 2.2 + rate * (t2 - t1), 0.6, t1, t2, t, lAB, fAB,
                   lBA, fBA);
    EXPECT_NEAR(fAB, poleF, 1e-9);
    EXPECT_NEAR(std::remainder(lAB - (poleL + rate * (t - t1)), 2 * kPi), 0, 1e-9);
    // A third star read in the turning frame at t converts to its reading
    // in the fixed frame.
    double a3l, a3f, rl, rf;
    toA(3.0, -0.3, a3l, a3f);
    s.RDobj(3.0 + rate * (t - t1), -0.3, lAB, lBA, fBA, rl, rf);
    EXPECT_NEAR(rf, a3f, 1e-9);
    EXPECT_NEAR(std::remainder(rl - a3l, 2 * kPi), 0, 1e-9);
}

} // namespace
