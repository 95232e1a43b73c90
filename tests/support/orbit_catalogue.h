#pragma once
// A catalogue of comets and minor planets made for a test: the bodies are
// stored as an import stores them, in a folder of the test's own, and read
// back. The bodies the tests make are synthetic.
#include "ephem/orbit_store.h"
#include "platform/files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

inline std::unique_ptr<TOrbitCatalogue> StoreOrbits(const std::string& dir,
                                                    const std::vector<sOrbit>& bodies)
{
    const std::string folder = plat::JoinPath(dir, "Orbits");
    EXPECT_TRUE(plat::EnsureDir(folder));
    if (!bodies.empty()) {
        const std::string bytes = EncodeOrbitFile(bodies, 1);
        EXPECT_TRUE(plat::WriteFileAtomic(plat::JoinPath(folder, "synthetic.orb"),
                                          reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()));
    }
    auto cat = std::make_unique<TOrbitCatalogue>();
    std::vector<std::string> problems;
    cat->Load(folder, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(cat->Count(), bodies.size());
    return cat;
}

// A synthetic main-belt minor planet (q 2 AU, e 0.1, i 5 degrees) of
// absolute magnitude H, at perihelion on `tp`.
inline sOrbit SyntheticMinorPlanet(const std::string& name, double H, double tp)
{
    sOrbit o;
    o.name = name;
    o.kind = eOrbitKind::MinorPlanet;
    o.magModel = eOrbitMag::HG;
    o.q = 2.0;
    o.e = 0.1;
    o.i = 0.0872664626;
    o.node = 1.2;
    o.peri = 0.7;
    o.tp = tp;
    o.epoch = tp;
    o.H = H;
    o.G = 0.15;
    return o;
}

// A synthetic comet near perihelion (q 0.6 AU, e 0.98, i 40 degrees) of
// absolute magnitude H, at perihelion on `tp`.
inline sOrbit SyntheticComet(const std::string& name, double H, double tp)
{
    sOrbit o;
    o.name = name;
    o.kind = eOrbitKind::Comet;
    o.magModel = eOrbitMag::Comet;
    o.q = 0.6;
    o.e = 0.98;
    o.i = 0.6981317008;
    o.node = 2.0;
    o.peri = 1.0;
    o.tp = tp;
    o.epoch = tp;
    o.H = H;
    o.G = 4.0;
    return o;
}

} // namespace orvtest
