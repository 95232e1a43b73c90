#pragma once
// Finds an object by the name a user types: a designation ("M31", "M 31",
// "NGC224", "IC 434"), a body or satellite ("Sun", "Moon", "Jupiter", "Io"),
// a named star's Latin name as the table spells it ("Sirius", "Capalla";
// "Capella" is accepted too), or a popular name of the deep-sky table
// ("Great Orion nebula"). Case and blanks are ignored; designations are tried
// first, then bodies, then named stars, then popular names, and a popular
// name held by several records gives the first in file order. Plain C++,
// shared by the commands that take object names.
#include <optional>
#include <string>

class TStar;
class TNebula;

struct sObjectId {
    int type = 0;  // 2 star, 3 body, 4 deep-sky record, 5 Galilean satellite
    int index = 0; // record number or body number
};

// The name with blanks removed and letters in lower case.
std::string NormalizeName(const std::string& name);

// Either catalogue may be null (its names are then not found).
std::optional<sObjectId> FindObject(const std::string& name, const TStar* star,
                                    const TNebula* nebula);
