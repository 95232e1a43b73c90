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
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalog/name_index.h"

class TStar;
class TNebula;

// Name-index matches carry the same numbers (eNameKind), with 6 a
// constellation and 7 an option-list entry besides.
struct sObjectId {
    int type = 0;  // 2 star, 3 body, 4 deep-sky record, 5 Galilean satellite
    int index = 0; // record number or body number
};

// The name with blanks removed and letters in lower case.
std::string NormalizeName(const std::string& name);

// Either catalogue may be null (its names are then not found); so may the
// index (only the lookups above are then made).
std::optional<sObjectId> FindObject(const std::string& name, const TStar* star,
                                    const TNebula* nebula, const TNameIndex* names = nullptr);

// The bodies and Galilean satellites by the names TPlanet gives them, as the
// name index takes them (magnitude and position unknown).
std::vector<sExtraName> BodyNameEntries();

// The name index of the catalogues, the names file of the working folder
// (Names.txt; missing or damaged: see the index's Warning()) and the bodies.
// The catalogues must outlive the index.
std::unique_ptr<TNameIndex> BuildObjectNameIndex(const TStar* star, const TNebula* nebula,
                                                 const std::string& workDir);
