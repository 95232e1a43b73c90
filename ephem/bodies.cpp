/*
 * Each body's SetMjd runs the shared body_cir computation for its own body number at the instant,
 * then PublishPlanet copies the results into that object's published fields.
 */
#include "ephem/bodies.h"

void TMercury::SetMjd(double mjd)
{
    body_cir(BODY_MERCURY, mjd);
    PublishPlanet(*this);
}

void TVenus::SetMjd(double mjd)
{
    body_cir(BODY_VENUS, mjd);
    PublishPlanet(*this);
}

void TMars::SetMjd(double mjd)
{
    body_cir(BODY_MARS, mjd);
    PublishPlanet(*this);
}

void TUranus::SetMjd(double mjd)
{
    body_cir(BODY_URANUS, mjd);
    PublishPlanet(*this);
}

void TNeptune::SetMjd(double mjd)
{
    body_cir(BODY_NEPTUNE, mjd);
    PublishPlanet(*this);
}

void TPluto::SetMjd(double mjd)
{
    body_cir(BODY_PLUTO, mjd);
    PublishPlanet(*this);
    // Coming after PublishPlanet, this is the value left in Diam whatever that call wrote.
    Diam = 4.848135453617053e-07; // 0.1 arcsecond
}

void TSun::SetMjd(double mjd)
{
    body_cir(BODY_SUN, mjd);
    PublishPlanet(*this);
}

void TMoon::SetMjd(double mjd)
{
    body_cir(BODY_MOON, mjd);
    PublishPlanet(*this);
}
