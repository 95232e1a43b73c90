/*
 * Holds the catalogues and models of the sky together with the observer and the clock. Open()
 * loads both catalogues from one folder, reports those with no entries, and makes the models if
 * needed. OpenOrbits() replaces the orbit catalogue on every call, and SetPlace() copies a place
 * into both the observer and the clock.
 */
#include "session/sky.h"

#include "catalog/constellation.h"
#include "catalog/name_index.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/orbit_store.h"
#include "platform/files.h"

// Defined here, where the pointed-to types are complete, because unique_ptr needs the full type to
// destroy them.
sSky::sSky() = default;
sSky::~sSky() = default;

std::vector<std::string> sSky::Open(const std::string& folder)
{
    dir = folder;
    star = std::make_unique<TStar>(plat::JoinPath(folder, "Star.dat").c_str());
    nebula = std::make_unique<TNebula>(plat::JoinPath(folder, "Unsta.dat").c_str());
    MakeModels();
    std::vector<std::string> missing;
    if (star->count <= 0)
        missing.push_back("Star.dat");
    if (nebula->count <= 0)
        missing.push_back("Unsta.dat");
    return missing;
}

void sSky::MakeModels()
{
    if (!cons)
        cons = std::make_unique<TConstellation>();
    if (!bodies)
        bodies = std::make_unique<sBodySet>();
}

std::vector<std::string> sSky::OpenOrbits(const std::string& workDir)
{
    orbits = std::make_unique<TOrbitCatalogue>();
    std::vector<std::string> problems;
    orbits->Load(plat::JoinPath(workDir, "Orbits"), problems);
    return problems;
}

void sSky::SetPlace(const sPlace& p)
{
    place = p;
    loc.lng = p.lng;
    loc.lat = p.lat;
    loc.SetMeter(p.height);
    clock.SetLocal(p.zone, static_cast<int>(p.summer));
}
