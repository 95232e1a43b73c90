#pragma once
// Quadrant-correct arctangent shared by every astronomical and chart class.

// Direction angle of (x, y) in (0, 2*pi]: y = 0 with x > 0 gives 2*pi, not 0.
// Along the y axis (x = 0) it answers pi/2 for y > 0, 3*pi/2 for y < 0 and 0
// at the origin, continuing the quadrant rule instead of dividing by zero.
double AtnEx(double y, double x);
