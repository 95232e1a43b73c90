#pragma once
// The sky the program works with: the catalogues, the constellations, the
// bodies, the clock and the place. The composition root owns one for the
// whole run; the window, the dialogs and every command borrow it. A piece a
// user does not need may stay empty (the planisphere command loads no
// deep-sky catalogue): what is built from an empty piece leaves its objects
// out.
#include <memory>
#include <string>
#include <vector>

#include "astro/location.h"
#include "astro/mjd.h"
#include "astro/place.h"

class TStar;
class TNebula;
class TConstellation;
class TNameIndex;
class TOrbitCatalogue;
struct sBodySet;

struct sSky {
    std::unique_ptr<TStar> star;
    std::unique_ptr<TNebula> nebula;
    std::unique_ptr<TConstellation> cons;
    std::unique_ptr<sBodySet> bodies; // set to an instant by whoever computes them
    TMjd clock;  // the instant, with the place's zone and summer time
    TLocation loc; // the observer at the place
    sPlace place;  // the place as the system file holds it
    std::string dir;                   // the folder the catalogues came from
    std::unique_ptr<TNameIndex> names; // built from them and dir's names file when first needed
    std::unique_ptr<TOrbitCatalogue> orbits; // imported comets and minor planets, once read

    sSky();
    ~sSky();
    sSky(const sSky&) = delete;

    // Every piece: Star.dat and Unsta.dat of `folder` (a missing file gives an
    // empty catalogue), the constellations and the bodies. Returns the names
    // of the catalogues that are missing or empty.
    std::vector<std::string> Open(const std::string& folder);
    // The constellations and the bodies, when not made yet.
    void MakeModels();
    // The imported comets and minor planets of `workDir`'s Orbits folder
    // (none: an empty catalogue). Returns one line per damaged or unreadable
    // stored file.
    std::vector<std::string> OpenOrbits(const std::string& workDir);
    // The place: the observer and the clock's zone and summer time.
    void SetPlace(const sPlace& p);
};
