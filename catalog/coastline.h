#pragma once
// The world coastline of the location editor's map: kCoastline holds
// records of a count n followed by n points (x, y) in Mercator map units
// (x 1..1953 eastward from x 87 = Greenwich, y 2..1184 southward, y 815 the
// equator, both 1-based), ending with a count of 9999. kCoastlineSize is the
// number of int16 values including the end mark.
#include "catalog/catalog_tables.h"
