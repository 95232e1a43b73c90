#pragma once
// The two closed outlines of the Milky Way (one around each half of the
// band), built in; the constructor copies them.
#include "catalog/catalog_tables.h"

class TMilky {
public:
    TMilky();

    // (ra, dec) in radians, J2000.0; the last point joins the first.
    double ra1[kMilkyCount1];
    double dec1[kMilkyCount1];
    double ra2[kMilkyCount2];
    double dec2[kMilkyCount2];
    int count1 = kMilkyCount1;
    int count2 = kMilkyCount2;
};
