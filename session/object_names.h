#pragma once
// Finds an object by the name a user types: a designation ("M31", "M 31",
// "NGC224", "IC 434"), a body or satellite ("Sun", "Moon", "Jupiter", "Io"),
// a named star's Latin name as the table spells it ("Sirius", "Capalla";
// "Capella" is accepted too), or a popular name of the deep-sky table
// ("Great Orion nebula"). Case and blanks are ignored; designations are tried
// first, then bodies, then named stars, then popular names, and a popular
// name held by several records gives the first in file order. Plain C++,
// shared by the commands that take object names.
//
// With the name index (catalog/name_index.h) a name none of these finds is
// then looked up there, by whole name only: "Acamar", "alpha Lyr",
// "HIP 91262", "Whirlpool Galaxy"; a name held by several stars gives the
// brightest. A prefix ("Whirlpool", "Veg") is never enough.
//
// With the imported comets and minor planets a name found nowhere else is
// looked up among them last (FindOrbitByName): "85" and "(85) Io" are the
// minor planet, while "Io" stays the built-in satellite.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/name_index.h"
#include "catalog/object_id.h"

class TStar;
class TNebula;
class TOrbitCatalogue;
struct sBodySet;

// Name-index matches carry the same kind numbers (eNameKind), with 8 a
// constellation and 9 an option-list entry besides.
// The name with blanks removed and letters in lower case.
std::string NormalizeName(const std::string& name);

// Either catalogue may be null (its names are then not found); so may the
// index (only the lookups above are then made) and the orbits.
std::optional<sObjectId> FindObject(const std::string& name, const TStar* star,
                                    const TNebula* nebula, const TNameIndex* names = nullptr,
                                    const TOrbitCatalogue* orbits = nullptr);

// The identity of body `k` of the orbit catalogue: a comet or a minor planet.
sObjectId OrbitObjectId(const TOrbitCatalogue& orbits, std::size_t k);

// The imported bodies by their full names, as the name index takes them
// (magnitude and position unknown): kinds kNameComet and kNameMinorPlanet.
std::vector<sExtraName> OrbitNameEntries(const TOrbitCatalogue& orbits);
// Gives the index the bodies' names, with their magnitudes and J2000
// positions at `mjd` (`bodies` may be null: then without them), and, when
// `orbits` is given, the imported bodies' names (those stay while only the
// bodies are set again).
void SetNameExtras(TNameIndex& index, sBodySet* bodies, const TOrbitCatalogue* orbits, double mjd);

// The bodies and Galilean satellites by the names TPlanet gives them, as the
// name index takes them (magnitude and position unknown).
std::vector<sExtraName> BodyNameEntries();

// The name index of the catalogues, the names file of the working folder
// (Names.txt; missing or damaged: see the index's Warning()) and the bodies.
// The catalogues must outlive the index.
std::unique_ptr<TNameIndex> BuildObjectNameIndex(const TStar* star, const TNebula* nebula,
                                                 const std::string& workDir);
