#pragma once
// The Moon's age: days since the last new moon.

// The time is stepped back by 20 days per turn of the Moon's elongation in
// ecliptic longitude from the Sun until that elongation is below 0.0001 rad
// (at most ten steps); the age is `mjd` minus the time reached.
double MoonAge(double mjd);
