#include "session/chart_pointer.h"

#include "platform/constants.h"
#include "astro/degrees.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pointer {

namespace {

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
    const std::string padded = "   " + Western(rad).TextDeg(0, 1);
    return head + padded.substr(padded.size() - 6);
}

int ZoomInScale(int scale)
{
    if (scale > kMaxScale - 1)
        return scale;
    return static_cast<int>(std::min(std::floor(1.5 * scale), static_cast<double>(kMaxScale)));
}

int ZoomOutScale(int scale)
{
    if (scale <= kMinScale)
        return scale;
    return static_cast<int>(std::max(std::floor(2.0 / 3.0 * scale), static_cast<double>(kMinScale)));
}

double StepDecUp(double dec, int height, int scale)
{
    if (dec >= kHalfPi || scale <= 0)
        return dec;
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
    double s = raBottomLeft - raBottomRight;
    if (s < 0)
        s += kTwoPi;
    return s;
}

double StepRaLeft(double ra, double span)
{
    ra += span / 4;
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

std::vector<sPickRow> BuildPickRows(const std::vector<sHit>& hits, const sPickSources& src)
{
    std::vector<sPickRow> rows;
    rows.reserve(hits.size());
    for (const sHit& h : hits) {
        sPickRow r;
        r.type = h.type;
        r.index = h.index;
        switch (h.type) {
        case 1:
            r.name = "ClickPoint";
            r.tag = 2000;
            break;
        case 2: {
            if (!src.star || h.index < 0 || h.index >= src.star->count)
                continue;
            const sCatStar s = src.star->Record(h.index);
            if (src.cons && s.cons >= 1 && s.cons < TConstellation::kEntries)
                r.name = src.cons->abbr[s.cons];
            if (s.flam > 0)
                r.name += "(" + std::to_string(s.flam) + ")";
            if (r.name.empty())
                r.name = "  ---  ";
            r.mag = MagText(s.mag / 100.0);
            r.tag = s.mag;
            break;
        }
        case 3:
        case 5: {
            sBodySnapshot b;
            if (!src.bodies || !src.bodies->Compute(h.index, src.mjd, b))
                continue;
            // The mixed-case form, as the memo and the lists write it.
            r.name = TPlanet::GetNameA(h.index, 2);
            r.mag = MagText(b.mag);
            r.tag = static_cast<int>(b.mag * 100);
            break;
        }
        case 4: {
            if (!src.nebula || h.index < 0 || h.index >= src.nebula->count)
                continue;
            const sCatNebula n = src.nebula->Record(h.index);
            r.name = src.nebula->GetMessier(h.index);
            if (r.name.empty())
                r.name = src.nebula->GetCatalogNo(h.index);
            if (r.name.empty())
                r.name = src.nebula->GetName(h.index, 1);
            if (n.mag >= 1) {
                r.mag = MagText(n.mag / 100.0);
                r.tag = n.mag;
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
