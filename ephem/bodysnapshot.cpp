/*
 * Turns a body number into its concrete class so that class's own SetMjd runs and its own fields
 * are read, then copies those fields into a snapshot. The fields are declared in each class
 * through the field macro, not in TPlanet, which is why the cast is needed.
 */
#include "ephem/bodysnapshot.h"

#include "ephem/bodies.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"

namespace {

// The class of each entry follows from its number.
template <class B>
sBodySnapshot Compute(TPlanet* p, double mjd)
{
    // Precondition: the entry holds the class matching its number, as sBodySet::List fills it.
    B* b = static_cast<B*>(p);
    b->SetMjd(mjd);
    return TakeSnapshot(*b);
}

} // namespace

bool ComputeBody(TPlanet* const (&body)[10], int id, double mjd, sBodySnapshot& out)
{
    if (id >= BODY_IO && id <= BODY_CALLISTO) {
        TPlanet* p = body[BODY_JUPITER];
        if (!p)
            return false;
        auto* jupiter = static_cast<TJupiter*>(p);
        out = Compute<TJupiter>(p, mjd);
        // k indexes Jupiter's satellite arrays: Ganymede, id 13, gives 13 - 11 = 2.
        const int k = id - BODY_IO;
        out.ra = jupiter->SatRa[k];
        out.dec = jupiter->SatDec[k];
        out.mag = jupiter->SatMag[k];
        out.diam = 0;
        return true;
    }
    // Checked before indexing, so a bad number or an empty slot returns false with out untouched.
    if (id < 0 || id > 9 || !body[id])
        return false;
    TPlanet* p = body[id];
    switch (id) {
    case BODY_MERCURY: out = Compute<TMercury>(p, mjd); break;
    case BODY_VENUS: out = Compute<TVenus>(p, mjd); break;
    case BODY_MARS: out = Compute<TMars>(p, mjd); break;
    case BODY_JUPITER: out = Compute<TJupiter>(p, mjd); break;
    case BODY_SATURN: out = Compute<TSaturn>(p, mjd); break;
    case BODY_URANUS: out = Compute<TUranus>(p, mjd); break;
    case BODY_NEPTUNE: out = Compute<TNeptune>(p, mjd); break;
    case BODY_PLUTO: out = Compute<TPluto>(p, mjd); break;
    case BODY_SUN: out = Compute<TSun>(p, mjd); break;
    // Only the Moon, id 9, reaches here, since ids 0..8 have their own cases.
    default: out = Compute<TMoon>(p, mjd); break;
    }
    return true;
}
