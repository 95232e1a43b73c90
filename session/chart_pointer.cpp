/*
 * Turns pointer positions and key presses into chart values and texts: RA, Dec and angle readouts,
 * zoom steps held between kMinScale and kMaxScale, quarter-chart moves of the centre, and
 * object-picker rows built from hit-test identities. Each function works on its arguments alone
 * except BuildPickRows, which reads the star, deep-sky, constellation, body and orbit sources of
 * an sSky at the instant of its clock. Hits whose source is missing, whose index is out of range
 * or whose place cannot be computed are dropped, so the rows can be fewer than the hits; each row
 * keeps its hit's identity in `id`.
 */
#include "session/chart_pointer.h"

#include "platform/constants.h"
#include "astro/degrees.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/orbit.h"
#include "ephem/orbit_store.h"
#include "session/sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pointer {

namespace {

// The TDegrees that every readout formats from: SetLng(1) is applied before the angle is set in
// radians.
TDegrees Western(double rad)
{
    TDegrees d;
    d.SetLng(1);
    d.SetRad(rad);
    return d;
}

// A magnitude with two decimals and "Mag".
std::string MagText(double mag)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2fMag", mag);
    return buf;
}

} // namespace

std::string RaText(double ra)
{
    return "RA:" + Western(ra).TextTime(2, 0);
}

std::string DecText(double dec)
{
    return "Dc:" + Western(dec).TextDeg(1, 1);
}

std::string AngleText(const char* head, double rad)
{
    // Three blanks in front and the last six bytes kept: a four-byte "5.0" plus mark gains two
    // blanks, and a six-byte "123.4" plus mark is kept whole.
    const std::string padded = "   " + Western(rad).TextDeg(0, 1);
    return head + padded.substr(padded.size() - 6);
}

int ZoomInScale(int scale)
{
    // A scale at or above kMaxScale is returned as it is, so repeated presses at the top change
    // nothing.
    if (scale > kMaxScale - 1)
        return scale;
    // 1000 becomes 1500; 1,000,000 would become 1,500,000 and is held at 1,200,000.
    return static_cast<int>(std::min(std::floor(1.5 * scale), static_cast<double>(kMaxScale)));
}

int ZoomOutScale(int scale)
{
    if (scale <= kMinScale)
        return scale;
    // 1000 becomes floor(666.67) = 666; 400 becomes 266 and is held at 300.
    return static_cast<int>(std::max(std::floor(2.0 / 3.0 * scale), static_cast<double>(kMinScale)));
}

double StepDecUp(double dec, int height, int scale)
{
    // A scale of zero or less would divide by zero below, so the centre is left where it is.
    if (dec >= kHalfPi || scale <= 0)
        return dec;
    // A quarter of height / scale radians: height 499 at scale 1000 moves the centre up 0.12475
    // rad, and the result never passes +pi/2.
    return std::min(dec + static_cast<double>(height) / scale / 4, kHalfPi);
}

double StepDecDown(double dec, int height, int scale)
{
    if (dec <= -kHalfPi || scale <= 0)
        return dec;
    return std::max(dec - static_cast<double>(height) / scale / 4, -kHalfPi);
}

double RaSpan(double raBottomLeft, double raBottomRight)
{
    // Right ascension grows to the left on the chart, so left minus right is the width; when the
    // chart crosses 0h the difference is negative and one turn is added (left 0.1, right 6.2 gives
    // about 0.183).
    double s = raBottomLeft - raBottomRight;
    if (s < 0)
        s += kTwoPi;
    return s;
}

double StepRaLeft(double ra, double span)
{
    ra += span / 4;
    // Only a value above 2 pi wraps; exactly 2 pi is kept.
    if (ra > kTwoPi)
        ra -= kTwoPi;
    return ra;
}

double StepRaRight(double ra, double span)
{
    ra -= span / 4;
    if (ra < 0)
        ra += kTwoPi;
    return ra;
}

std::vector<sPickRow> BuildPickRows(const std::vector<sObjectId>& hits, sSky& sky)
{
    const TStar* star = sky.star.get();
    const TNebula* nebula = sky.nebula.get();
    const TConstellation* cons = sky.cons.get();
    const double mjd = sky.clock.GetMJD();
    std::vector<sPickRow> rows;
    rows.reserve(hits.size());
    for (const sObjectId& h : hits) {
        sPickRow r;
        r.id = h;
        switch (h.kind) {
        case eObjKind::ClickPoint:
            r.name = "ClickPoint";
            // A click point has no magnitude; tag 2000 (magnitude 20.00) sorts it after real
            // objects.
            r.tag = 2000;
            break;
        case eObjKind::Star: {
            // Out-of-range star indices are dropped rather than read from the catalogue.
            if (!star || h.index < 0 || h.index >= star->count)
                continue;
            const sCatStar s = star->Record(h.index);
            // The abbreviation is taken only for a constellation number in 1 .. kEntries - 1, then
            // a positive s.flam is added in parentheses; with neither the name column shows
            // dashes.
            if (cons && s.cons >= 1 && s.cons < TConstellation::kEntries)
                r.name = cons->abbr[s.cons];
            if (s.flam > 0)
                r.name += "(" + std::to_string(s.flam) + ")";
            if (r.name.empty())
                r.name = "  ---  ";
            // Catalogue magnitudes are stored in hundredths, so the stored value is already the
            // sort tag.
            r.mag = MagText(s.mag / 100.0);
            r.tag = s.mag;
            break;
        }
        case eObjKind::Body:
        case eObjKind::Satellite: {
            sBodySnapshot b;
            if (!sky.bodies || !sky.bodies->Compute(h.index, mjd, b))
                continue;
            // The mixed-case form, as the memo and the lists write it.
            r.name = TPlanet::GetNameA(h.index, 2);
            r.mag = MagText(b.mag);
            // A body's magnitude is computed at the sky clock's instant; a failed Compute drops
            // the row.
            r.tag = static_cast<int>(b.mag * 100);
            break;
        }
        case eObjKind::DeepSky: {
            if (!nebula || h.index < 0 || h.index >= nebula->count)
                continue;
            const sCatNebula n = nebula->Record(h.index);
            r.name = nebula->GetMessier(h.index);
            if (r.name.empty())
                r.name = nebula->GetCatalogNo(h.index);
            if (r.name.empty())
                r.name = nebula->GetName(h.index, 1);
            // A stored magnitude below 1 (hundredths) is taken as no magnitude and shown as dashes
            // with tag 2000.
            if (n.mag >= 1) {
                r.mag = MagText(n.mag / 100.0);
                r.tag = n.mag;
            } else {
                r.mag = "--.-Mag";
                r.tag = 2000;
            }
            break;
        }
        case eObjKind::Comet:
        case eObjKind::MinorPlanet: {
            if (!sky.orbits || h.index < 0 ||
                static_cast<std::size_t>(h.index) >= sky.orbits->Count())
                continue;
            const sOrbit o = sky.orbits->Get(static_cast<std::size_t>(h.index));
            sBodySnapshot b;
            if (!OrbitPlace(o, mjd, b))
                continue;
            r.name = std::string(sky.orbits->Name(static_cast<std::size_t>(h.index)));
            // A magnitude is shown only when the orbit has a magnitude model and the computed
            // value is finite; clamping to +-99 keeps the hundredths within an int.
            if (o.magModel != eOrbitMag::None && std::isfinite(b.mag)) {
                r.mag = MagText(b.mag);
                r.tag = static_cast<int>(std::clamp(b.mag, -99.0, 99.0) * 100);
            } else {
                r.mag = "--.-Mag";
                r.tag = 2000;
            }
            break;
        }
        default:
            continue;
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace pointer
