/*
 * Copies both built-in Milky Way outline tables into separate right ascension and declination
 * arrays.
 */
#include "catalog/milky.h"

TMilky::TMilky()
{
    for (int i = 0; i < kMilkyCount1; ++i) {
        ra1[i] = kMilky1[i][0];
        dec1[i] = kMilky1[i][1];
    }
    for (int i = 0; i < kMilkyCount2; ++i) {
        ra2[i] = kMilky2[i][0];
        dec2[i] = kMilky2[i][1];
    }
}
