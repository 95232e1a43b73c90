/*
 * Converts longitudes and latitudes in radians to and from map units, keeps the map view's centre
 * and scale in range, and draws the coastline table. Pan, Pick and Draw all read centerX, centerY
 * and scale, so a pick agrees with the image only while those fields are unchanged since it was
 * drawn.
 */
#include "dialogs/location_map.h"

#include "platform/constants.h"
#include "astro/degrees.h"
#include "catalog/coastline.h"
#include "controls/pixeldraw.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace locmap {

namespace {

// The map was laid out with pi cut to fifteen digits.
constexpr double kQuarterPi = kPiShort / 4;     // 0.7853981633974475
constexpr double kInvTwoPi = 1 / kTwoPiShort;   // 0.15915494309189549946
constexpr int kGreenwichX = 87, kEquatorY = 815;
constexpr double kYPerDecade = 716.32;
constexpr int kEndMark = 9999;
constexpr int kRed = 0x0000FF;

// Truncates toward zero, but values beyond two billion and NaN become plus or minus 2000000000;
// NaN is not above zero, so it gives the negative one.
int Trunc(double v)
{
    if (!(v > -2e9 && v < 2e9))
        return v > 0 ? 2000000000 : -2000000000;
    return static_cast<int>(v);
}

} // namespace

int XOfLongitude(double lngRad)
{
    // Longitude 0 gives 87; pi gives 976.5 + 87, truncated to 1063.
    return Trunc(lngRad * kInvTwoPi * kWidthUnits + kGreenwichX);
}

int YOfLatitude(double latRad)
{
    // Latitude 0 gives log10(tan(pi/4)) = 0, so y 815; 45 degrees gives log10(2.414) = 0.383,
    // times 716.32 = 274, so y 540.
    return Trunc(kEquatorY - std::log10(std::tan(latRad / 2 + kQuarterPi)) * kYPerDecade);
}

double LongitudeOfX(double x)
{
    double lng = (x - kGreenwichX) / kWidthUnits * kTwoPiShort;
    // Only angles past pi are folded: x 1500 is 4.546 rad and becomes -1.737; x left of 87 is
    // already negative.
    if (lng > kPiShort)
        lng -= kTwoPiShort;
    return lng;
}

double LatitudeOfY(double y)
{
    return 2 * (std::atan(std::pow(10.0, (kEquatorY - y) / kYPerDecade)) - kQuarterPi);
}

std::pair<std::string, std::string> AngleFields(double rad)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(rad);
    const std::string text = d.TextDeg(1, 2); // sign, degrees, mark, "mm.mm", "'"
    // The degrees are everything but the last seven bytes, with leading spaces removed; a text of
    // seven bytes or fewer gives empty fields.
    std::string deg = text.size() > 7 ? text.substr(0, text.size() - 7) : std::string();
    deg.erase(0, deg.find_first_not_of(' '));
    // Only a non-negative angle, or NaN, gets a "+"; a negative one keeps the sign its text shows.
    if (!(rad < 0))
        deg = "+" + deg;
    std::string min = text.size() >= 6 ? text.substr(text.size() - 6, 5) : std::string();
    return {deg, min};
}

void TMapView::HoldCentre()
{
    centerY = std::clamp(centerY, 0, kMaxY);
    // One turn is added or taken off: -100 becomes 1853 and 2000 becomes 47.
    if (centerX < 0)
        centerX += kWidthUnits;
    else if (centerX > kMaxX)
        centerX -= kWidthUnits;
    // A centre far outside (a NaN angle, say) is brought back for good.
    centerX = std::clamp(centerX, 0, kMaxX);
}

void TMapView::CenterOn(double lngRad, double latRad)
{
    centerX = XOfLongitude(lngRad);
    centerY = YOfLatitude(latRad);
    HoldCentre();
}

void TMapView::ZoomIn()
{
    scale = std::min(scale * 1.5, kMaxScale);
}

void TMapView::ZoomOut()
{
    scale = std::max(scale * 2 / 3, kMinScale);
}

void TMapView::Pan(int px, int py, int w, int h)
{
    // With w 400 and scale 0.8, a click at x 300 moves centerX by 100 / 0.8 = 125.
    centerY = Trunc(centerY + (py - h / 2) / scale);
    centerX = Trunc(centerX + (px - w / 2) / scale);
    HoldCentre();
}

std::pair<double, double> TMapView::Pick(int px, int py, int w, int h) const
{
    const double x = (px + centerX * scale - w / 2) / scale;
    const double y = (py + centerY * scale - h / 2) / scale;
    return {LongitudeOfX(x), LatitudeOfY(y)};
}

void TMapView::Draw(QImage& image) const
{
    const int w = image.width(), h = image.height();
    QPainter p(&image);
    const QColor red = pxd::Col(kRed);
    pxd::Rectangle(p, 0, 0, w, h, red, QBrush(Qt::black));
    // Each line is drawn a second time, one map width to the right when centerX is above 975 and
    // to the left otherwise, so the coast continues across the edge.
    const int wrap = Trunc(kWidthUnits * scale) * (centerX > 975 ? 1 : -1);
    auto px = [&](int x) { return Trunc(w / 2 + (x - centerX - 1) * scale); };
    auto py = [&](int y) { return Trunc(h / 2 + (y - centerY - 1) * scale); };
    std::size_t i = 0;
    // Each record is a point count followed by that many x,y pairs; drawing stops at kEndMark, at
    // a negative count, or at a count whose pairs would run past the table.
    while (i < kCoastlineSize) {
        const int n = kCoastline[i++];
        if (n == kEndMark || n < 0 || i + 2 * static_cast<std::size_t>(n) > kCoastlineSize)
            break;
        int lastX = 0, lastY = 0;
        for (int k = 0; k < n; ++k, i += 2) {
            const int x = px(kCoastline[i]), y = py(kCoastline[i + 1]);
            if (k > 0) {
                pxd::Line(p, lastX, lastY, x, y, red);
                pxd::Line(p, lastX + wrap, lastY, x + wrap, y, red);
            }
            lastX = x;
            lastY = y;
        }
    }
}

} // namespace locmap
