#pragma once
// One model of every solar-system body, as the main window owns them and
// hands them to the atlas and the planisphere.
#include "ephem/bodies.h"
#include "ephem/bodysnapshot.h"
#include "ephem/jupiter.h"
#include "ephem/saturn.h"

struct sBodySet {
    TMercury mercury;
    TVenus venus;
    TMars mars;
    TJupiter jupiter;
    TSaturn saturn;
    TUranus uranus;
    TNeptune neptune;
    TPluto pluto;
    TSun sun;
    TMoon moon;

    // In the charts' order: 0 Mercury .. 7 Pluto, 8 Sun, 9 Moon.
    void List(TPlanet* (&out)[10])
    {
        TPlanet* list[10] = {&mercury, &venus,   &mars,  &jupiter, &saturn,
                             &uranus,  &neptune, &pluto, &sun,     &moon};
        for (int i = 0; i < 10; ++i)
            out[i] = list[i];
    }

    // Body 0..9 or Galilean satellite 11..14 at the instant (see ComputeBody).
    bool Compute(int id, double mjd, sBodySnapshot& out)
    {
        TPlanet* list[10];
        List(list);
        return ComputeBody(list, id, mjd, out);
    }

    void SetMjd(double mjd)
    {
        mercury.SetMjd(mjd);
        venus.SetMjd(mjd);
        mars.SetMjd(mjd);
        jupiter.SetMjd(mjd);
        saturn.SetMjd(mjd);
        uranus.SetMjd(mjd);
        neptune.SetMjd(mjd);
        pluto.SetMjd(mjd);
        sun.SetMjd(mjd);
        moon.SetMjd(mjd);
    }
};
