#!/usr/bin/env python3
"""Builds the catalogue files and the built-in sky tables from raw public data.

    python3 tools/build_catalogs.py [--src DIR] [--out DIR]

--src is the folder of the raw data (default: ../shared/data beside the
repository); --out is the root the outputs are written under (default: the
repository itself). Outputs, relative to --out:

    data/Star.dat                        16-byte star records (Hipparcos, d3-celestial)
    data/Unsta.dat                       28-byte deep-sky records (OpenNGC)
    data/Names.txt                       names of stars, deep-sky objects and
                                         constellations for the find box (UTF-8)
    catalog/catalog_tables.h             declarations of the generated tables
    catalog/constellation_lines_table.cpp
    catalog/milky_table.cpp
    catalog/nebula_outline_table.cpp     (derived from OpenNGC outlines)
    catalog/coastline_table.cpp          (Natural Earth land, Mercator map units)
    catalog/constellation_bounds_table.cpp  constellation boundaries (d3-celestial)
    tests/catalog/bounds_table.inc       constellation boundaries for the tests

Standard library only. The output depends on nothing but the input files, so
two runs give byte-identical files.
"""
import argparse
import csv
import json
import math
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
COMMAND = "python3 tools/build_catalogs.py"

# Constellation numbers 1..88 in the order of the IAU abbreviations; 74 is
# Serpens Caput and 89 Serpens Cauda.
CONS = ["And", "Ant", "Aps", "Aql", "Aqr", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cap",
        "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "CMa", "CMi", "Cnc", "Col", "Com",
        "CrA", "CrB", "Crt", "Cru", "Crv", "CVn", "Cyg", "Del", "Dor", "Dra", "Equ", "Eri",
        "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "Lep", "Lib",
        "LMi", "Lup", "Lyn", "Lyr", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
        "Pav", "Peg", "Per", "Phe", "Pic", "PsA", "Psc", "Pup", "Pyx", "Ret", "Scl", "Sco",
        "Sct", "Ser", "Sex", "Sge", "Sgr", "Tau", "Tel", "TrA", "Tri", "Tuc", "UMa", "UMi",
        "Vel", "Vir", "Vol", "Vul"]
CONS_NUM = {a.lower(): i + 1 for i, a in enumerate(CONS)}
SER_CAPUT, SER_CAUDA = 74, 89

GREEK = "αβγδεζηθικλμνξοπρστυφχψω"
TWO_PI = 2.0 * math.pi
MAX_NEBULAE = 15000


def die(msg):
    sys.stderr.write("build_catalogs: " + msg + "\n")
    sys.exit(1)


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def norm_ra_deg(lon):
    """d3-celestial writes right ascension in -180..180; bring it to 0..360."""
    r = lon % 360.0
    return 0.0 if r >= 360.0 else r


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def ra_rad32(ra_deg):
    """Right ascension as it will be stored in a 32-bit float, kept below 2 pi."""
    r = f32(math.radians(ra_deg))
    return 0.0 if r >= TWO_PI else r


def round_half_up(x):
    return int(math.floor(x + 0.5))


def cfloat(x):
    """A C++ double literal that reads back as exactly x."""
    s = repr(float(x))
    if "e" not in s and "." not in s and "inf" not in s and "nan" not in s:
        s += ".0"
    return s


# ---------------------------------------------------------------- boundaries

class Boundaries:
    """IAU constellation boundaries, one polygon per entry (Serpens split)."""

    def __init__(self, path):
        self.polys = []  # (number, [(ra_deg -180..180, dec_deg)], dec_min, dec_max, pole)
        data = load_json(path)
        for feat in data["features"]:
            abbr = feat["id"]
            geom = feat["geometry"]
            if geom["type"] != "Polygon":
                die("boundary of %s is not a polygon" % abbr)
            ring = [(float(p[0]), float(p[1])) for p in geom["coordinates"][0]]
            if ring[0] == ring[-1]:
                ring = ring[:-1]
            num = CONS_NUM.get(abbr.lower())
            if num is None:
                die("unknown constellation %s in boundaries" % abbr)
            if num == SER_CAPUT:
                # Caput lies west of Ophiuchus (around 15-16h), Cauda east (17-19h).
                mean_ra = sum(norm_ra_deg(p[0]) for p in ring) / len(ring)
                num = SER_CAPUT if mean_ra < 255.0 else SER_CAUDA
            decs = [p[1] for p in ring]
            wind = 0.0
            for i in range(len(ring)):
                a, b = ring[i], ring[(i + 1) % len(ring)]
                wind += ((b[0] - a[0] + 180.0) % 360.0) - 180.0
            pole = 0
            if abs(wind) > 180.0:
                pole = 1 if sum(decs) > 0 else -1
            self.polys.append((num, ring, min(decs), max(decs), pole))
        nums = sorted(p[0] for p in self.polys)
        if nums != list(range(1, 90)):
            die("boundaries do not give every constellation exactly once")

    @staticmethod
    def inside(ring, pole, ra, dec):
        """Counts crossings of the meridian from the point towards the north
        pole; a polygon around the north pole is inside on an even count."""
        crossings = 0
        n = len(ring)
        for i in range(n):
            ra1, d1 = ring[i]
            ra2, d2 = ring[(i + 1) % n]
            dra = ((ra2 - ra1 + 180.0) % 360.0) - 180.0
            if dra > 0:
                x = (ra - ra1) % 360.0
                if x < dra:
                    dc = d1 + (d2 - d1) * x / dra
                    if dc > dec:
                        crossings += 1
            elif dra < 0:
                x = (ra - ra2) % 360.0
                if x < -dra:
                    dc = d2 + (d1 - d2) * x / (-dra)
                    if dc > dec:
                        crossings += 1
        odd = crossings % 2 == 1
        return (not odd) if pole == 1 else odd

    def find(self, ra, dec, only=None):
        for num, ring, dmin, dmax, pole in self.polys:
            if only is not None and num not in only:
                continue
            if pole == 0 and (dec < dmin or dec > dmax):
                continue
            if self.inside(ring, pole, ra, dec):
                return num
        return 0

    def serpens(self, ra, dec):
        n = self.find(ra, dec, only=(SER_CAPUT, SER_CAUDA))
        if n:
            return n
        return SER_CAPUT if norm_ra_deg(ra) < 255.0 else SER_CAUDA

    def cons_of(self, abbr, ra, dec):
        """Constellation number from an abbreviation when there is one, else
        from the boundaries. Serpens is split by the boundaries."""
        if abbr:
            a = abbr.lower()
            if a in ("se1",):
                return SER_CAPUT
            if a in ("se2",):
                return SER_CAUDA
            num = CONS_NUM.get(a)
            if num == SER_CAPUT:
                return self.serpens(ra, dec)
            if num:
                return num
        return self.find(ra, dec)


# --------------------------------------------------------------------- stars

def spect_of(bv_text):
    try:
        bv = float(bv_text)
    except (TypeError, ValueError):
        return 8
    if math.isnan(bv):
        return 8
    if bv < -0.30:
        return 7  # O
    if bv < -0.02:
        return 6  # B
    if bv < 0.30:
        return 5  # A
    if bv < 0.58:
        return 4  # F
    if bv < 0.81:
        return 3  # G
    if bv < 1.40:
        return 2  # K
    return 1      # M


def bayer_of(text):
    if not text or text[0] not in GREEK:
        return 0
    letter = GREEK.index(text[0]) + 1
    sup = text[1:]
    sup = int(sup) if sup.isdigit() and int(sup) < 100 else 0
    return letter * 100 + sup


def build_stars(src, bounds, report):
    stars = load_json(os.path.join(src, "d3-celestial", "stars.14.json"))["features"]
    names = load_json(os.path.join(src, "d3-celestial", "starnames.json"))
    out = bytearray()
    maxmag = -9999
    nolookup = 0
    unplaced = 0
    for feat in stars:
        hip = str(feat["id"])
        lon, lat = feat["geometry"]["coordinates"]
        ra = norm_ra_deg(float(lon))
        dec = float(lat)
        props = feat["properties"]
        mag = props.get("mag")
        try:
            mag100 = round_half_up(float(mag) * 100.0)
        except (TypeError, ValueError):
            mag100 = 9999
        if not -9999 < mag100 < 9990:
            mag100 = 9999
        info = names.get(hip, {})
        abbr = info.get("c", "")
        if not abbr:
            nolookup += 1
        cons = bounds.cons_of(abbr, ra, dec)
        if cons == 0:
            unplaced += 1
        flam_text = info.get("flam", "")
        flam = int(flam_text) if flam_text.isdigit() and int(flam_text) < 32768 else 0
        bayer = bayer_of(info.get("bayer", ""))
        spect = spect_of(props.get("bv"))
        if maxmag < mag100 < 9990:
            maxmag = mag100
        out += struct.pack("<hHffhBB", flam, bayer, ra_rad32(ra), f32(math.radians(dec)),
                           mag100, cons, spect)
    report.append("Star.dat: %d records, %d bytes, faintest magnitude %.2f" %
                  (len(stars), len(out), maxmag / 100.0))
    report.append("  constellation from the boundaries for %d stars; %d outside every boundary"
                  % (nolookup, unplaced))
    return bytes(out)


# ------------------------------------------------------------------- nebulae

# OpenNGC type code -> our type (0 = shown "--"). Dup and NonEx rows give no
# record (see build_nebulae).
NGC_TYPE = {
    "G": 1, "GPair": 1, "GTrpl": 1, "GGroup": 1,
    "OCl": 2, "*Ass": 2,
    "GCl": 3,
    "Neb": 4, "HII": 4, "EmN": 4, "RfN": 4, "SNR": 4,
    "PN": 5,
    "Cl+N": 6,
    "DrkN": 7,
    "*": 0, "**": 0, "Nova": 0, "Other": 0,
}

NAME_RE = re.compile(r"^(NGC|IC)(\d{4})(.*)$")


def hms(text):
    h, m, s = text.split(":")
    return (int(h) + int(m) / 60.0 + float(s) / 3600.0) * 15.0


def dms(text):
    sign = -1.0 if text.startswith("-") else 1.0
    d, m, s = text.lstrip("+-").split(":")
    return sign * (int(d) + int(m) / 60.0 + float(s) / 3600.0)


def num_or(text, default=None):
    try:
        return float(text)
    except (TypeError, ValueError):
        return default


def neb_record(num, ra, dec, mag, major_am, minor_am, pa, cons, typ):
    mag100 = 0 if mag is None else round_half_up(mag * 100.0)
    if mag100 < 0 or mag100 > 32767:
        mag100 = 0
    major = f32(math.radians((major_am or 0.0) / 60.0))
    minor = f32(math.radians((minor_am or 0.0) / 60.0))
    pa_byte = 0 if pa is None else int(round_half_up(pa)) % 181
    return struct.pack("<HHffhHffBBBB", num, 0, ra_rad32(ra), f32(math.radians(dec)),
                       mag100, 0, major, minor, pa_byte, 0, cons, typ)


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter=";"))


def build_nebulae(src, bounds, outlines, report):
    rows = read_csv(os.path.join(src, "openngc", "NGC.csv"))
    addendum = {r["Name"]: r for r in read_csv(os.path.join(src, "openngc", "addendum.csv"))}
    records = {}
    skipped = {"Dup": 0, "NonEx": 0, "suffix": 0, "nopos": 0}
    for r in rows:
        m = NAME_RE.match(r["Name"])
        if not m:
            continue
        if m.group(3):
            # Components such as NGC 2237A or "IC 80 NED01": the plain number
            # carries the object.
            skipped["suffix"] += 1
            continue
        if r["Type"] in ("Dup", "NonEx"):
            skipped[r["Type"]] += 1
            continue
        if not r["RA"] or not r["Dec"]:
            skipped["nopos"] += 1
            continue
        n = int(m.group(2)) + (10000 if m.group(1) == "IC" else 0)
        ra, dec = hms(r["RA"]), dms(r["Dec"])
        mag = num_or(r["V-Mag"])
        if mag is None:
            mag = num_or(r["B-Mag"])
        records[n] = neb_record(n, ra, dec, mag, num_or(r["MajAx"]), num_or(r["MinAx"]),
                                num_or(r["PosAng"]), bounds.cons_of(r["Const"], ra, dec),
                                NGC_TYPE.get(r["Type"], 0))

    def from_addendum(num, name, typ):
        r = addendum.get(name)
        if r is None:
            die("addendum lacks %s" % name)
        ra, dec = hms(r["RA"]), dms(r["Dec"])
        mag = num_or(r["V-Mag"])
        if mag is None:
            mag = num_or(r["B-Mag"])
        records[num] = neb_record(num, ra, dec, mag, num_or(r["MajAx"]), num_or(r["MinAx"]),
                                  num_or(r["PosAng"]), bounds.cons_of(r["Const"], ra, dec), typ)

    def from_region(num, typ, ra, dec, major_am, minor_am, pa):
        records[num] = neb_record(num, ra, dec, None, major_am, minor_am, pa,
                                  bounds.find(ra, dec), typ)

    from_addendum(20000, "ESO056-115", 1)   # Large Magellanic Cloud
    from_addendum(20001, "M040", 0)         # M40, a double star
    from_addendum(20002, "Mel022", 2)       # M45, the Pleiades
    from_addendum(20003, "C041", 2)         # Melotte 25, the Hyades
    from_addendum(20004, "Mel111", 2)       # Melotte 111, the Coma star cluster
    # Outline-only regions: centre and extent of their outline.
    for num, typ in ((20005, 4), (20007, 4), (20008, 4)):
        ra, dec, major, minor = outlines.extent_of(num)
        from_region(num, typ, ra, dec, major, minor, None)
    # The Coalsack: published centre 12h50m -62.5 deg, about 7 x 5 degrees.
    from_region(20006, 7, 192.5, -62.5, 420.0, 300.0, None)

    nums = sorted(records)
    if len(nums) > MAX_NEBULAE:
        die("%d deep-sky records, more than %d" % (len(nums), MAX_NEBULAE))
    out = b"".join(records[n] for n in nums)
    ngc = sum(1 for n in nums if n < 10000)
    ic = sum(1 for n in nums if 10000 <= n < 20000)
    report.append("Unsta.dat: %d records (%d NGC, %d IC, %d special), %d bytes" %
                  (len(nums), ngc, ic, len(nums) - ngc - ic, len(out)))
    report.append("  left out: %d Dup, %d NonEx, %d suffixed components, %d without position"
                  % (skipped["Dup"], skipped["NonEx"], skipped["suffix"], skipped["nopos"]))
    return out, nums


# ------------------------------------------------------------------ outlines

def gnomonic_inv(ra0, dec0, x, y):
    """Inverse gnomonic projection about (ra0, dec0), all in radians; x east."""
    rho = math.hypot(x, y)
    if rho < 1e-14:
        return ra0, dec0
    c = math.atan(rho)
    sc, cc = math.sin(c), math.cos(c)
    dec = math.asin(cc * math.sin(dec0) + y * sc * math.cos(dec0) / rho)
    ra = ra0 + math.atan2(x * sc, rho * math.cos(dec0) * cc - y * math.sin(dec0) * sc)
    return ra, dec


def ellipse(ra_deg, dec_deg, major_am, minor_am, pa_deg, npts):
    ra0, dec0 = math.radians(ra_deg), math.radians(dec_deg)
    a = math.tan(math.radians(major_am / 120.0))
    b = math.tan(math.radians(minor_am / 120.0))
    pa = math.radians(pa_deg)
    pts = []
    for k in range(npts):
        t = TWO_PI * k / npts
        u, v = a * math.cos(t), b * math.sin(t)
        x = u * math.sin(pa) + v * math.cos(pa)
        y = u * math.cos(pa) - v * math.sin(pa)
        ra, dec = gnomonic_inv(ra0, dec0, x, y)
        pts.append((math.degrees(ra), math.degrees(dec)))
    return [pts]


def read_outline(path):
    polys, cur = [], []
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) < 4:
                continue
            p = (float(parts[2]), float(parts[3]))
            if not cur or cur[-1] != p:
                cur.append(p)
            if parts[1] == "*":
                if len(cur) > 1 and cur[0] == cur[-1]:
                    cur.pop()
                polys.append(cur)
                cur = []
    if cur:
        polys.append(cur)
    return polys


def plane(poly, ra0, dec0):
    """Local flat coordinates (degrees) about a centre, for measuring."""
    c = math.cos(math.radians(dec0))
    return [((((p[0] - ra0 + 180.0) % 360.0) - 180.0) * c, p[1] - dec0) for p in poly]


def area(xy):
    s = 0.0
    for i in range(len(xy)):
        x1, y1 = xy[i]
        x2, y2 = xy[(i + 1) % len(xy)]
        s += x1 * y2 - x2 * y1
    return abs(s) / 2.0


def dp_closed(xy, tol):
    """Douglas-Peucker on a closed ring; returns kept indices in order."""
    n = len(xy)
    if n <= 4:
        return list(range(n))
    # Split the ring at the point farthest from point 0.
    far = max(range(n), key=lambda i: (xy[i][0] - xy[0][0]) ** 2 + (xy[i][1] - xy[0][1]) ** 2)
    keep = set([0, far])

    def rec(i, j):
        # indices along the ring from i to j (j may wrap past n)
        if j - i < 2:
            return
        ax, ay = xy[i % n]
        bx, by = xy[j % n]
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        best, bi = -1.0, -1
        for k in range(i + 1, j):
            px, py = xy[k % n]
            if ln < 1e-12:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dx * (ay - py) - dy * (ax - px)) / ln
            if d > best:
                best, bi = d, k
        if best > tol:
            keep.add(bi % n)
            rec(i, bi)
            rec(bi, j)

    rec(0, far)
    rec(far, n)
    return sorted(keep)


def simplify(polys, ra0, dec0, target):
    """Keeps the polygons that matter and thins them to about `target` pairs
    (separators included)."""
    xys = [plane(p, ra0, dec0) for p in polys]
    areas = [area(xy) for xy in xys]
    big = max(areas)
    chosen = [i for i in range(len(polys)) if areas[i] >= 0.05 * big and len(polys[i]) >= 3]
    lo, hi = 0.0, 5.0
    best = None
    for _ in range(60):
        tol = (lo + hi) / 2.0
        kept = [dp_closed(xys[i], tol) for i in chosen]
        total = sum(len(k) for k in kept) + len(chosen) - 1
        if total > target:
            lo = tol
        else:
            hi = tol
            best = kept
    if best is None:
        best = [dp_closed(xys[i], hi) for i in chosen]
    return [[polys[i][k] for k in ks] for i, ks in zip(chosen, best)]


# (number, kind, source, target pairs). A source is an OpenNGC outline file
# (middle brightness level) or ("ellipse", ra, dec, major', minor', pa).
OUTLINE_TABLE = [
    (7822, 1, "NGC7822_lv2", 83),
    (1499, 1, "NGC1499_lv2", 39),
    (10348, 1, "IC0348_lv2", 39),
    (1432, 1, "M045_lv2", 85),        # the Pleiades nebulosity, shared with 1435 and M45
    (1435, 1, "=1432", 0),
    (11396, 1, "IC1396_lv2", 62),
    (6523, 1, "NGC6523_lv2", 53),
    (20008, 1, "NGC2264_lv2", 78),    # nebulosity about the Cone nebula
    (1976, 1, "NGC1976_lv2", 53),     # M42 and M43 share one outline
    (1982, 1, "=1976", 0),
    (1977, 1, ("ellipse", 83.8125, -4.8333, 20.0, 10.0, 0.0), 77),
    (7000, 1, "NGC7000_lv2", 64),
    (11318, 1, "Cygnus_lv3", 193),    # the gamma Cygni region (brightest level: lv2 spreads over all Cygnus)
    (292, 2, ("ellipse", 13.1866, -72.8286, 299.92, 179.89, 45.0), 35),
    (14592, 1, "IC4592_lv2", 38),
    (14604, 1, "Scorpion_lv2", 47),   # rho Ophiuchi and the nebulae of upper Scorpius
    (14606, 1, ("ellipse", 247.8912, -26.0565, 60.0, 40.0, 0.0), 19),
    (10434, 1, "IC0434_lv2", 114),
    (15067, 1, "IC5070_lv2", 107),    # the Pelican, IC 5067 and IC 5070
    (20000, 2, ("ellipse", 80.8938, -69.7561, 646.0, 550.0, 170.0), 83),
    (20002, 1, "=1432", 0),
    (20005, 1, "IC0417_lv2", 38),     # the nebula IC 417 south of M38
    (20006, 3, ("ellipse", 192.5, -62.5, 420.0, 300.0, 0.0), 53),
    (20007, 1, "IC2944_lv2", 38),     # the lambda Centauri nebula west of the Coalsack
]


class Outlines:
    def __init__(self, src):
        self.lists = {}   # number -> list of polygons [(ra_deg, dec_deg)]
        self.share = {}
        for num, kind, source, target in OUTLINE_TABLE:
            if isinstance(source, str) and source.startswith("="):
                self.share[num] = int(source[1:])
                continue
            if isinstance(source, tuple):
                _, ra, dec, major, minor, pa = source
                polys = ellipse(ra, dec, major, minor, pa, target - 1)
            else:
                raw = read_outline(os.path.join(src, "openngc", "outlines", source + ".txt"))
                ra0, dec0 = self.centre(raw)
                polys = simplify(raw, ra0, dec0, target - 1)
            self.lists[num] = polys

    @staticmethod
    def centre(polys):
        pts = [p for poly in polys for p in poly]
        r0 = pts[0][0]
        ra = r0 + sum(((p[0] - r0 + 180.0) % 360.0) - 180.0 for p in pts) / len(pts)
        dec = sum(p[1] for p in pts) / len(pts)
        return ra % 360.0, dec

    def polys_of(self, num):
        return self.lists[self.share.get(num, num)]

    def extent_of(self, num):
        polys = self.polys_of(num)
        ra0, dec0 = self.centre(polys)
        xy = [q for poly in polys for q in plane(poly, ra0, dec0)]
        w = max(q[0] for q in xy) - min(q[0] for q in xy)
        h = max(q[1] for q in xy) - min(q[1] for q in xy)
        return ra0, dec0, max(w, h) * 60.0, min(w, h) * 60.0

    def point_list(self, num):
        """(ra, dec) pairs in radians; (10, 10) between polygons. Right
        ascensions stay continuous about the centre, so they may be a little
        negative, and none is exactly 0 (0 ends the list)."""
        polys = self.polys_of(num)
        ra0, _ = self.centre(polys)
        pairs = []
        for i, poly in enumerate(polys):
            if i:
                pairs.append((10.0, 10.0))
            for ra, dec in poly:
                r = ra0 + ((ra - ra0 + 180.0) % 360.0) - 180.0
                if r > 360.0 - 1e-9:
                    r -= 360.0
                rr = math.radians(r)
                if rr == 0.0:
                    rr = 1e-12
                pairs.append((rr, math.radians(dec)))
        return pairs


# --------------------------------------------------------------- Milky Way

NGP_RA, NGP_DEC, L_NCP = math.radians(192.85948), math.radians(27.12825), math.radians(122.93192)


def eq_to_gal(ra_deg, dec_deg):
    ra, dec = math.radians(ra_deg), math.radians(dec_deg)
    sb = math.sin(dec) * math.sin(NGP_DEC) + math.cos(dec) * math.cos(NGP_DEC) * math.cos(ra - NGP_RA)
    b = math.asin(max(-1.0, min(1.0, sb)))
    y = math.cos(dec) * math.sin(ra - NGP_RA)
    x = math.sin(dec) * math.cos(NGP_DEC) - math.cos(dec) * math.sin(NGP_DEC) * math.cos(ra - NGP_RA)
    l = (L_NCP - math.atan2(y, x)) % TWO_PI
    return math.degrees(l), math.degrees(b)


def gal_to_eq(l_deg, b_deg):
    l, b = math.radians(l_deg), math.radians(b_deg)
    sd = math.sin(b) * math.sin(NGP_DEC) + math.cos(b) * math.cos(NGP_DEC) * math.cos(L_NCP - l)
    dec = math.asin(max(-1.0, min(1.0, sd)))
    y = math.cos(b) * math.sin(L_NCP - l)
    x = math.sin(b) * math.cos(NGP_DEC) - math.cos(b) * math.sin(NGP_DEC) * math.cos(L_NCP - l)
    ra = (NGP_RA + math.atan2(y, x)) % TWO_PI
    return ra, dec


MW_STEP = 3.0       # degrees of galactic longitude between edge points
MW_MERIDIAN = 6.0   # degrees of latitude between points on a closing meridian


def build_milky(src, report):
    mw = load_json(os.path.join(src, "d3-celestial", "mw.json"))
    feat = [f for f in mw["features"] if f["id"] == "ol1"][0]
    rings = [r for poly in feat["geometry"]["coordinates"] for r in poly]
    # The band circles the sky: its outermost outline is two long rings, one
    # along each edge. Find them by their mean galactic latitude.
    longest = sorted(rings, key=len, reverse=True)[:2]
    gal = [[eq_to_gal(norm_ra_deg(p[0]), p[1]) for p in r] for r in longest]
    gal.sort(key=lambda g: -sum(p[1] for p in g) / len(g))
    north, south = gal
    nbin = int(round(360.0 / MW_STEP))

    def edge(points, pick):
        vals = [None] * nbin
        for l, b in points:
            k = int(((l + MW_STEP / 2.0) % 360.0) // MW_STEP) % nbin
            vals[k] = b if vals[k] is None else pick(vals[k], b)
        for k in range(nbin):   # fill gaps from the neighbours
            if vals[k] is None:
                lo = next(vals[(k - j) % nbin] for j in range(1, nbin) if vals[(k - j) % nbin] is not None)
                hi = next(vals[(k + j) % nbin] for j in range(1, nbin) if vals[(k + j) % nbin] is not None)
                vals[k] = (lo + hi) / 2.0
        return vals

    top = edge(north, max)
    bottom = edge(south, min)

    def half(l0, l1):
        ks = [k % nbin for k in range(int(l0 / MW_STEP), int(l1 / MW_STEP) + 1)]
        pts = [(k * MW_STEP, top[k]) for k in ks]
        # down the meridian at l1, back along the southern edge, up at l0
        def meridian(l, b_from, b_to):
            n = max(1, int(math.ceil(abs(b_from - b_to) / MW_MERIDIAN)))
            return [(l, b_from + (b_to - b_from) * j / n) for j in range(1, n)]
        pts += meridian(l1, top[ks[-1]], bottom[ks[-1]])
        pts += [(k * MW_STEP, bottom[k]) for k in reversed(ks)]
        pts += meridian(l0, bottom[ks[0]], top[ks[0]])
        return [gal_to_eq(l % 360.0, b) for l, b in pts]

    one = half(270.0, 450.0)   # through the galactic centre
    two = half(90.0, 270.0)    # through the anticentre
    for name, pts in (("first", one), ("second", two)):
        decs = [math.degrees(p[1]) for p in pts]
        report.append("Milky Way %s outline: %d points, declination %.2f..%.2f" %
                      (name, len(pts), min(decs), max(decs)))
    return one, two


# ----------------------------------------------------------- constellations

def build_lines(src, report):
    data = load_json(os.path.join(src, "d3-celestial", "constellations.lines.json"))
    segs = []
    for feat in data["features"]:
        for line in feat["geometry"]["coordinates"]:
            for a, b in zip(line, line[1:]):
                segs.append((math.radians(norm_ra_deg(a[0])), math.radians(a[1]),
                             math.radians(norm_ra_deg(b[0])), math.radians(b[1])))
    report.append("Constellation figures: %d segments" % len(segs))
    return segs


# ---------------------------------------------------------------- coastline

MAP_W = 1953
MAP_Y_MAX = 1183   # 0-based; the table stores 1-based units


def build_coast(src, report):
    topo = load_json(os.path.join(src, "natural-earth", "land-110m.json"))
    sx, sy = topo["transform"]["scale"]
    tx, ty = topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            pts.append((x * sx + tx, y * sy + ty))
        arcs.append(pts)

    def ring_points(ring):
        pts = []
        for idx in ring:
            a = arcs[idx] if idx >= 0 else list(reversed(arcs[~idx]))
            pts.extend(a if not pts else a[1:])
        return pts

    rings = []
    for geom in topo["objects"]["land"]["geometries"]:
        polys = geom["arcs"] if geom["type"] == "MultiPolygon" else [geom["arcs"]]
        for poly in polys:
            for ring in poly:
                rings.append(ring_points(ring))

    def proj(lon, lat):
        x = math.radians(lon) * 0.15915494309189549946 * MAP_W + 87.0
        if x < 0:
            x += MAP_W
        if x >= MAP_W:
            x -= MAP_W
        lat = max(-89.0, min(89.0, lat))
        y = 815.0 - math.log10(math.tan(math.radians(lat) / 2.0 + 0.7853981633974475)) * 716.32
        return x, y

    lines = []
    for ring in rings:
        pp = [proj(lon, lat) for lon, lat in ring]
        if all(p[1] > MAP_Y_MAX for p in pp):
            continue   # Antarctica lies below the map
        cur = [pp[0]]
        for a, b in zip(pp, pp[1:]):
            if abs(b[0] - a[0]) > MAP_W / 2.0:
                # crosses the seam of the map: end at one edge, start at the other
                if b[0] < a[0]:
                    d_a, d_b = MAP_W - a[0], b[0]
                    ea, eb = MAP_W - 1e-6, 0.0
                else:
                    d_a, d_b = a[0], MAP_W - b[0]
                    ea, eb = 0.0, MAP_W - 1e-6
                t = d_a / (d_a + d_b) if d_a + d_b > 0 else 0.5
                yc = a[1] + (b[1] - a[1]) * t
                cur.append((ea, yc))
                lines.append(cur)
                cur = [(eb, yc)]
            cur.append(b)
        lines.append(cur)

    table = []
    npoly = npts = 0
    longest, shortest = 0, 1 << 30
    for line in lines:
        pts = []
        for x, y in line:
            xi = min(MAP_W - 1, max(0, int(x))) + 1
            yi = min(MAP_Y_MAX, max(1, int(y))) + 1
            if not pts or pts[-1] != (xi, yi):
                pts.append((xi, yi))
        if len(pts) < 3:
            continue
        table.append(len(pts))
        for x, y in pts:
            table += [x, y]
        npoly += 1
        npts += len(pts)
        longest = max(longest, len(pts))
        shortest = min(shortest, len(pts))
    table.append(9999)
    report.append("Coastline: %d polylines, %d points (longest %d, shortest %d), %d bytes" %
                  (npoly, npts, longest, shortest, 2 * len(table)))
    return table


# -------------------------------------------------------------------- names

NAMES_MAGIC = "# orvane3 names 1"
LANG_RE = re.compile(r"^[a-z]{2}$")
# Two-letter keys of starnames.json that are no language.
NOT_LANG = ("gl",)
# A well-formed deep-sky key: a catalogue written in capitals or as a capital
# and small letters, digits allowed after the first letter ("NGC", "Mel",
# "VdB", "Sh2"), a blank and the number ("NGC 224", "Sh2 155").
DSO_KEY_RE = re.compile(r"^([A-Z][A-Z0-9]*|[A-Z][a-z]+[A-Z]?[a-z0-9]*) (\S+)$")
IDENT_RE = re.compile(r"^\s*([A-Za-z]+)\s*0*(\d+)\s*$")
# Catalogues matched through OpenNGC's identifiers column.
IDENT_CATALOGUES = ("PGC", "UGC")
BLANKS_RE = re.compile(r"[\s\u2000-\u200a\u202f\u205f\u3000]+")


def clean_text(text):
    """One line of display text: direction marks dropped, every kind of blank
    (thin spaces, tabs, line ends) one plain space, trimmed; empty when no
    letter or digit is left."""
    text = text.replace("\u200e", "").replace("\u200f", "")
    text = BLANKS_RE.sub(" ", text).strip()
    # A "name" of punctuation alone ("-") is no name.
    return text if any(c.isalnum() for c in text) else ""


# Chinese, Japanese and Korean names written without a character of those
# scripts are slips of the source ("ã", "h"): left out.
CJK_LANGS = ("zh", "ja", "ko")
CJK_RE = re.compile("[\u3000-\u9fff\uac00-\ud7af\uff00-\uffef]")


def slipped(field, text):
    return field in CJK_LANGS and not CJK_RE.search(text)


def csv_eligible(r):
    """True for the OpenNGC rows that give a record of Unsta.dat (as
    build_nebulae decides)."""
    m = NAME_RE.match(r["Name"])
    return (m is not None and not m.group(3) and r["Type"] not in ("Dup", "NonEx")
            and r["RA"] and r["Dec"])


def csv_num(r):
    m = NAME_RE.match(r["Name"])
    return int(m.group(2)) + (10000 if m.group(1) == "IC" else 0)


def build_names(src, nums, star_count, report):
    """The names file: HIP numbers of every Star.dat record (as runs), proper
    names, Latin-letter Bayer letters, HD numbers and translations of stars,
    popular names and translations of deep-sky objects, names, genitives and
    translations of constellations. Greek Bayer letters and Flamsteed numbers
    are in Star.dat already; designations are made from Unsta.dat."""
    d3 = os.path.join(src, "d3-celestial")
    ids = [int(f["id"]) for f in load_json(os.path.join(d3, "stars.14.json"))["features"]]
    if len(ids) != star_count:
        die("stars.14.json and Star.dat disagree")
    rec_of_hip = {h: i for i, h in enumerate(ids)}
    rec_of_num = {n: i for i, n in enumerate(nums)}
    lines = []

    # HIP numbers as runs of consecutive records with consecutive numbers.
    runs = []
    for i, h in enumerate(ids):
        if runs and runs[-1][1] + runs[-1][2] == h and runs[-1][0] + runs[-1][2] == i:
            runs[-1][2] += 1
        else:
            runs.append([i, h, 1])
    for first, hip, count in runs:
        lines.append("H\t%d\t%d\t%d" % (first, hip, count))

    # Stars.
    starnames = load_json(os.path.join(d3, "starnames.json"))
    star_lines = []
    dropped_star = 0
    slips = [0]
    counts = {"name": 0, "bayer": 0, "hd": 0, "lang": 0}
    for key, info in starnames.items():
        rec = rec_of_hip.get(int(key)) if key.isdigit() else None
        if rec is None:
            dropped_star += 1
            continue
        seen = set()

        def add(field, text):
            text = clean_text(text)
            if slipped(field, text):
                slips[0] += 1
                return False
            if text and (field, text) not in seen and text not in seen:
                seen.add(text)
                star_lines.append((rec, field, text))
                return True
            return False

        if add("name", info.get("name", "")):
            counts["name"] += 1
        bayer = info.get("bayer", "")
        if bayer and bayer[0] not in GREEK and info.get("c"):
            if add("bayer", bayer + " " + info["c"]):
                counts["bayer"] += 1
        if add("hd", info.get("hd", "")):
            counts["hd"] += 1
        for lang in sorted(info):
            if LANG_RE.match(lang) and lang not in NOT_LANG and add(lang, info[lang]):
                counts["lang"] += 1
    # A stable order: by record, then as written.
    star_lines.sort(key=lambda t: t[0])
    lines += ["S\t%d\t%s\t%s" % t for t in star_lines]
    report.append("Names.txt stars: %d proper names, %d Latin Bayer letters, %d HD numbers, "
                  "%d translations, %d runs of HIP numbers; %d keys dropped (not in Star.dat), "
                  "%d translations without their script dropped"
                  % (counts["name"], counts["bayer"], counts["hd"], counts["lang"], len(runs),
                     dropped_star, slips[0]))

    # Deep-sky objects: designations of the records, OpenNGC identifiers and
    # common names, then d3-celestial's popular names.
    all_rows = read_csv(os.path.join(src, "openngc", "NGC.csv"))
    rows = [r for r in all_rows if csv_eligible(r)]
    addendum = {r["Name"]: r for r in read_csv(os.path.join(src, "openngc", "addendum.csv"))}
    record_of = {}   # (catalogue, number) -> record
    common = {}      # record -> [common names]
    for r in rows:
        rec = rec_of_num.get(csv_num(r))
        if rec is None:
            continue
        if r["M"].strip().isdigit():
            record_of.setdefault(("M", int(r["M"])), rec)
        for ident in r["Identifiers"].split(","):
            m = IDENT_RE.match(ident)
            if m and m.group(1).upper() in IDENT_CATALOGUES:
                record_of.setdefault((m.group(1).upper(), int(m.group(2))), rec)
        if r["Common names"].strip():
            common[rec] = r["Common names"].split(",")
    # A duplicate entry of OpenNGC names the object it repeats ("NGC 651" is
    # NGC 650): its designation finds that record.
    for r in all_rows:
        m = NAME_RE.match(r["Name"])
        if r["Type"] != "Dup" or not m or m.group(3):
            continue
        target = None
        if r["NGC"].strip().isdigit():
            target = rec_of_num.get(int(r["NGC"]))
        elif r["IC"].strip().isdigit():
            target = rec_of_num.get(10000 + int(r["IC"]))
        if target is not None:
            record_of.setdefault((m.group(1), int(m.group(2))), target)
    # The special records made from the addendum (see build_nebulae).
    for name, num in (("ESO056-115", 20000), ("M040", 20001), ("Mel022", 20002),
                      ("C041", 20003), ("Mel111", 20004)):
        rec = rec_of_num[num]
        r = addendum[name]
        for ident in [name] + r["Identifiers"].split(","):
            m = IDENT_RE.match(ident)
            if m:
                record_of.setdefault((m.group(1).upper(), int(m.group(2))), rec)
        if r["Common names"].strip():
            common[rec] = r["Common names"].split(",")
    # The Coalsack region stands for Caldwell 99.
    record_of.setdefault(("C", 99), rec_of_num[20006])

    dso = load_json(os.path.join(d3, "dsonames.json"))
    malformed = 0
    dropped = {}
    named = {}   # record -> [(field, text)]
    for key, info in dso.items():
        m = DSO_KEY_RE.match(key)
        if not m:
            malformed += 1
            continue
        cat, number = m.group(1).upper(), m.group(2)
        rec = None
        if number.isdigit():
            n = int(number)
            if cat == "NGC":
                rec = rec_of_num.get(n)
            elif cat == "IC":
                rec = rec_of_num.get(10000 + n)
            if rec is None:
                rec = record_of.get((cat, n))
        if rec is None:
            dropped[cat] = dropped.get(cat, 0) + 1
            continue
        entry = named.setdefault(rec, [])
        entry.append(("name", info.get("name", "")))
        for lang in sorted(info):
            if LANG_RE.match(lang):
                entry.append((lang, info[lang]))
    for rec, names in common.items():
        named.setdefault(rec, []).extend(("name", c) for c in names)
    dso_lines = 0
    dso_slips = 0
    for rec in sorted(named):
        seen = set()
        for field, text in named[rec]:
            text = clean_text(text)
            if slipped(field, text):
                dso_slips += 1
                continue
            if text and text.casefold() not in seen:
                seen.add(text.casefold())
                lines.append("N\t%d\t%s\t%s" % (rec, field, text))
                dso_lines += 1
    report.append("Names.txt deep-sky: %d names of %d records (%d translations without their "
                  "script dropped); d3-celestial keys dropped: %d malformed, %s"
                  % (dso_lines, len(named), dso_slips, malformed,
                     ", ".join("%d %s" % (dropped[c], c) for c in sorted(dropped))))

    # Constellations (Serpens twice: Caput west of Ophiuchus, Cauda east).
    cons_lines = 0
    for feat in load_json(os.path.join(d3, "constellations.json"))["features"]:
        num = CONS_NUM.get(feat["id"].lower())
        if num is None:
            die("unknown constellation %s in constellations.json" % feat["id"])
        props = feat["properties"]
        name = props.get("name", "")
        if num == SER_CAPUT:
            num = SER_CAPUT if norm_ra_deg(feat["geometry"]["coordinates"][0]) < 255.0 else SER_CAUDA
            name += " Caput" if num == SER_CAPUT else " Cauda"
        seen = set()
        for field, text in [("name", name), ("gen", props.get("gen", ""))] + \
                [(k, props[k]) for k in sorted(props) if LANG_RE.match(k)]:
            text = clean_text(text)
            if text and text.casefold() not in seen:
                seen.add(text.casefold())
                lines.append("C\t%d\t%s\t%s" % (num, field, text))
                cons_lines += 1
    report.append("Names.txt constellations: %d names" % cons_lines)

    head = [NAMES_MAGIC,
            "# stars %d deepsky %d" % (star_count, len(nums)),
            "# Generated by %s from ../shared/data. Do not edit; rebuild instead." % COMMAND,
            "# UTF-8, one entry a line, fields split by a tab:",
            "#   H first-record first-HIP count  HIP numbers of a run of Star.dat records",
            "#   S record field text             a star (Star.dat record, from 0)",
            "#   N record field text             a deep-sky object (Unsta.dat record, from 0)",
            "#   C number field text             a constellation (1..89, 89 Serpens Cauda)",
            "# field: name (English proper or popular name), bayer (Bayer letter in",
            "# Latin script), hd (HD number), gen (genitive), or a two-letter",
            "# language code (a translated name). Sources and licences: SOURCES.md."]
    return "\n".join(head + lines) + "\n"


# ------------------------------------------------------------------- writing

def header_comment(extra=()):
    lines = ["// Generated by %s from ../shared/data. Do not edit; rebuild instead." % COMMAND]
    lines += ["// " + e for e in extra]
    return "\n".join(lines) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)


def bound_edges_of(bounds):
    """Every boundary edge once (an edge two constellations share is kept
    from the first), in radians with right ascension 0..2 pi."""
    seen = set()
    edges = []
    for num, ring, dmin, dmax, pole in bounds.polys:
        for i in range(len(ring)):
            a, b = ring[i], ring[(i + 1) % len(ring)]
            key = tuple(sorted([(round(a[0], 4), round(a[1], 4)), (round(b[0], 4), round(b[1], 4))]))
            if key in seen or a == b:
                continue
            seen.add(key)
            edges.append((ra_rad32(norm_ra_deg(a[0])), math.radians(a[1]),
                          ra_rad32(norm_ra_deg(b[0])), math.radians(b[1])))
    return edges


def emit_tables(out, segs, milky, outlines, coast, bounds):
    one, two = milky
    bound_edges = bound_edges_of(bounds)
    h = [header_comment(), "#pragma once\n",
         "// Built-in sky tables: constellation figure segments, the two Milky Way\n",
         "// outlines, the nebula outline point lists and the coastline of the\n",
         "// location editor's map, and the constellation boundaries.\n",
         "#include <cstddef>\n#include <cstdint>\n\n",
         "constexpr int kConsLineCount = %d;\n" % len(segs),
         "// ra1, dec1, ra2, dec2 in radians, J2000.0\n",
         "extern const double kConsLines[kConsLineCount][4];\n\n",
         "constexpr int kMilkyCount1 = %d;\n" % len(one),
         "constexpr int kMilkyCount2 = %d;\n" % len(two),
         "// (ra, dec) in radians, J2000.0; each outline is closed (last joins first)\n",
         "extern const double kMilky1[kMilkyCount1][2];\n",
         "extern const double kMilky2[kMilkyCount2][2];\n\n",
         "// One nebula outline: (ra, dec) lists in radians ending with ra 0; a pair\n",
         "// (10, 10) separates two polygons.\n",
         "struct sOutlineData {\n    int number;\n    int kind;\n    const double* ra;\n"
         "    const double* dec;\n};\n",
         "constexpr int kOutlineCount = %d;\n" % len(OUTLINE_TABLE),
         "extern const sOutlineData kOutlines[kOutlineCount];\n\n",
         "// Coastline in Mercator map units: records of a count n and n points (x, y),\n",
         "// ending with a count of 9999.\n",
         "constexpr std::size_t kCoastlineSize = %d;\n" % len(coast),
         "extern const std::int16_t kCoastline[kCoastlineSize];\n\n",
         "constexpr int kBoundLineCount = %d;\n" % len(bound_edges),
         "// Constellation boundary edges, each once: ra1, dec1, ra2, dec2 in radians,\n",
         "// J2000.0 (ra 0..2 pi). An edge runs along a parallel or an hour circle of\n",
         "// the boundaries' own epoch; drawn in short steps of right ascension and\n",
         "// declination it keeps its shape.\n",
         "extern const double kBoundLines[kBoundLineCount][4];\n"]
    write(os.path.join(out, "catalog", "catalog_tables.h"), "".join(h))

    c = [header_comment(["Figures from d3-celestial (BSD 3-clause, Olaf Frohn)."]),
         '#include "catalog/catalog_tables.h"\n\n',
         "const double kConsLines[kConsLineCount][4] = {\n"]
    for s in segs:
        c.append("    {%s},\n" % ", ".join(cfloat(v) for v in s))
    c.append("};\n")
    write(os.path.join(out, "catalog", "constellation_lines_table.cpp"), "".join(c))

    c = [header_comment(["Milky Way from d3-celestial (BSD 3-clause, Olaf Frohn), outermost outline,",
                         "edges sampled every %g degrees of galactic longitude." % MW_STEP]),
         '#include "catalog/catalog_tables.h"\n']
    for name, pts in (("kMilky1", one), ("kMilky2", two)):
        c.append("\nconst double %s[%s][2] = {\n" % (name, "kMilkyCount1" if name == "kMilky1" else "kMilkyCount2"))
        for ra, dec in pts:
            c.append("    {%s, %s},\n" % (cfloat(ra), cfloat(dec)))
        c.append("};\n")
    write(os.path.join(out, "catalog", "milky_table.cpp"), "".join(c))

    c = [header_comment(["Outlines derived from OpenNGC (CC-BY-SA-4.0, Mattia Verga); the",
                         "ellipses are built from published positions and sizes."]),
         '#include "catalog/catalog_tables.h"\n\nnamespace {\n']
    names = {}
    for num, kind, source, target in OUTLINE_TABLE:
        key = outlines.share.get(num, num)
        if key in names:
            continue
        pairs = outlines.point_list(key)
        names[key] = "k%d" % key
        c.append("\n// %d pairs\n" % len(pairs))
        c.append("const double k%dRa[] = {\n" % key)
        for i in range(0, len(pairs), 4):
            c.append("    " + ", ".join(cfloat(p[0]) for p in pairs[i:i + 4]) + ",\n")
        c.append("    0.0};\n")
        c.append("const double k%dDec[] = {\n" % key)
        for i in range(0, len(pairs), 4):
            c.append("    " + ", ".join(cfloat(p[1]) for p in pairs[i:i + 4]) + ",\n")
        c.append("    0.0};\n")
    c.append("\n} // namespace\n\nconst sOutlineData kOutlines[kOutlineCount] = {\n")
    for num, kind, source, target in OUTLINE_TABLE:
        nm = names[outlines.share.get(num, num)]
        c.append("    {%d, %d, %sRa, %sDec},\n" % (num, kind, nm, nm))
    c.append("};\n")
    write(os.path.join(out, "catalog", "nebula_outline_table.cpp"), "".join(c))

    c = [header_comment(["Coastline from Natural Earth land 1:110m (public domain)."]),
         '#include "catalog/catalog_tables.h"\n\n',
         "const std::int16_t kCoastline[kCoastlineSize] = {\n"]
    i = 0
    while i < len(coast):
        n = coast[i]
        if n == 9999:
            c.append("    9999,\n")
            break
        c.append("    %d,\n" % n)
        vals = coast[i + 1:i + 1 + 2 * n]
        for j in range(0, len(vals), 16):
            c.append("    " + ", ".join(str(v) for v in vals[j:j + 16]) + ",\n")
        i += 1 + 2 * n
    c.append("};\n")
    write(os.path.join(out, "catalog", "coastline_table.cpp"), "".join(c))

    c = [header_comment(["IAU constellation boundaries from d3-celestial (BSD 3-clause, Olaf Frohn)."]),
         '#include "catalog/catalog_tables.h"\n\n',
         "const double kBoundLines[kBoundLineCount][4] = {\n"]
    for e in bound_edges:
        c.append("    {%s},\n" % ", ".join(cfloat(v) for v in e))
    c.append("};\n")
    write(os.path.join(out, "catalog", "constellation_bounds_table.cpp"), "".join(c))

    # Boundaries for the tests (degrees, right ascension -180..180).
    c = [header_comment(["IAU constellation boundaries from d3-celestial (BSD 3-clause)."]),
         "#pragma once\n\n",
         "struct sBoundsPoly {\n    int cons;\n    int start;\n    int count;\n};\n",
         "static const double kBoundsPts[][2] = {\n"]
    polys = []
    start = 0
    for num, ring, dmin, dmax, pole in bounds.polys:
        polys.append((num, start, len(ring)))
        for ra, dec in ring:
            c.append("    {%s, %s},\n" % (cfloat(ra), cfloat(dec)))
        start += len(ring)
    c.append("};\nstatic const sBoundsPoly kBoundsPolys[] = {\n")
    for num, st, n in polys:
        c.append("    {%d, %d, %d},\n" % (num, st, n))
    c.append("};\n")
    write(os.path.join(out, "tests", "catalog", "bounds_table.inc"), "".join(c))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--src", default=os.path.join(os.path.dirname(ROOT), "shared", "data"))
    ap.add_argument("--out", default=ROOT)
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not os.path.isdir(args.src):
        die("no source data at %s" % args.src)
    report = []
    bounds = Boundaries(os.path.join(args.src, "d3-celestial", "constellations.bounds.json"))
    outlines = Outlines(args.src)
    star = build_stars(args.src, bounds, report)
    unsta, nums = build_nebulae(args.src, bounds, outlines, report)
    names = build_names(args.src, nums, len(star) // 16, report)
    segs = build_lines(args.src, report)
    milky = build_milky(args.src, report)
    coast = build_coast(args.src, report)
    for num, kind, source, target in OUTLINE_TABLE:
        report.append("Outline %5d kind %d: %d pairs" % (num, kind, len(outlines.point_list(num))))
    write(os.path.join(args.out, "data", "Star.dat"), star)
    write(os.path.join(args.out, "data", "Unsta.dat"), unsta)
    write(os.path.join(args.out, "data", "Names.txt"), names)
    emit_tables(args.out, segs, milky, outlines, coast, bounds)
    if not args.quiet:
        print("\n".join(report))


if __name__ == "__main__":
    main()
