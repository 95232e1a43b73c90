#pragma once
// The location editor's world map: a Mercator projection 1953 units wide
// for 360 degrees of longitude (x eastward, x 87 the Greenwich meridian) and
// y southward (y 815 the equator), the coastline table drawn in it, and the
// map view's zoom, pan and pick arithmetic. The texts of the degree and
// minute fields of an angle come from here as well.
#include <string>
#include <utility>

class QImage;

namespace locmap {

constexpr int kWidthUnits = 1953; // map units for 360 degrees
constexpr int kMaxX = 1953, kMaxY = 1184;
constexpr double kStartScale = 0.8, kMinScale = 0.2, kMaxScale = 1.5;

// Map units of an angle, truncated toward zero.
int XOfLongitude(double lngRad);
int YOfLatitude(double latRad);
// Angles (radians) of a map position; longitude brought within -pi..pi.
double LongitudeOfX(double x);
double LatitudeOfY(double y);

// The degrees field ("+139", "-0") and minutes field ("45.00") of an angle,
// from its degree text with two decimals of minutes.
std::pair<std::string, std::string> AngleFields(double rad);

struct TMapView {
    double scale = kStartScale;
    int centerX = 0; // 0..1953
    int centerY = 0; // 0..1184

    // Centre on an angle pair; the centre is held within the map.
    void CenterOn(double lngRad, double latRad);
    void ZoomIn();
    void ZoomOut();
    // Pan so that the pixel (px, py) of a w x h image becomes the centre.
    void Pan(int px, int py, int w, int h);
    // Longitude and latitude (radians) under the pixel (px, py).
    std::pair<double, double> Pick(int px, int py, int w, int h) const;

    // Black image with a red frame and the coastline in red, wrapped
    // around at the date line.
    void Draw(QImage& image) const;

private:
    void HoldCentre();
};

} // namespace locmap
