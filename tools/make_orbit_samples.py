#!/usr/bin/python3
"""Writes the sample element files of data/orbits/ from the XEphem lines of
data/orbits/bright.edb, so that every sample carries the same elements:

    sample-minor-planets.txt  the minor-planet one-line layout (the four
                              minor planets, with a header ending in dashes)
    sample-comets.txt         the comet one-line layout (the seven comets)
    sample.edb                the database lines themselves

Elliptic comet lines of bright.edb give the mean anomaly 0 at their epoch,
so the epoch is the perihelion time and q = a (1 - e). Columns are counted
from 1 as in docs/orbit-formats.md; the fields the program does not read
(uncertainty, reference, observations, perturbers, computer) stay blank.
"""
import os
import sys

# Numbers and packed designations of the sample bodies (names, not elements).
MINOR_NUMBERS = {"Ceres": 1, "Pallas": 2, "Juno": 3, "Vesta": 4}
COMET_IDS = {
    "2P/Encke": ("0002", "P", ""),
    "P/Halley (1982i=1986III)": ("0001", "P", ""),
    "1I/2017 U1 (`Oumuamua)": ("0001", "I", ""),
    "2I/Borisov [C/2019 Q4 (Borisov)]": ("0002", "I", ""),
    "67P/Churyumov-Gerasimenko": ("0067", "P", ""),
    "C/1995 O1 (Hale-Bopp)": ("", "C", "J95O010"),
    "C/2006 P1 (McNaught)": ("", "C", "K06P010"),
}
BASE62 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"


def put(line, first, text):
    """Writes text into the line from column `first` (counted from 1)."""
    line = line.ljust(first - 1 + len(text))
    return line[:first - 1] + text + line[first - 1 + len(text):]


def edb_date(s):
    m, d, y = s.split("|")[0].split("/")
    return int(y), int(m), float(d)


def packed_epoch(y, m, d):
    return "IJK"[y // 100 - 18] + "%02d" % (y % 100) + BASE62[m] + BASE62[int(d)]


def minor_line(f):
    name, _, inc, node, peri, a, n, e, M, epoch, _, h, g = f
    y, m, d = edb_date(epoch)
    line = put("", 1, "%05d" % MINOR_NUMBERS[name])
    line = put(line, 9, "%5.2f" % float(h[1:]))
    line = put(line, 15, "%5.2f" % float(g))
    line = put(line, 21, packed_epoch(y, m, d))
    line = put(line, 27, "%9.5f" % float(M))
    line = put(line, 38, "%9.5f" % float(peri))
    line = put(line, 49, "%9.5f" % float(node))
    line = put(line, 60, "%9.5f" % float(inc))
    line = put(line, 71, "%9.7f" % float(e))
    line = put(line, 81, "%11.8f" % float(n))
    line = put(line, 93, "%11.7f" % float(a))
    line = put(line, 167, "(%d) %s" % (MINOR_NUMBERS[name], name))
    return line.rstrip()


def comet_line(f):
    name, kind = f[0], f[1]
    if kind == "e":
        _, _, inc, node, peri, a, _, e, M, epoch, _, g, k = f
        assert float(M) == 0
        q = float(a) * (1 - float(e))
        y, m, d = edb_date(epoch)
        g = g[1:]
    else:
        _, _, when, inc, node, peri, e, q, _, g, k = f
        q = float(q)
        y, m, d = edb_date(when)
    number, orbit_type, provisional = COMET_IDS[name]
    line = put("", 1, number.rjust(4))
    line = put(line, 5, orbit_type)
    line = put(line, 6, provisional.ljust(7))
    line = put(line, 15, "%04d %02d %7.4f" % (y, m, d))
    line = put(line, 31, "%9.6f" % q)
    line = put(line, 42, "%8.6f" % float(e))
    line = put(line, 52, "%8.4f" % float(peri))
    line = put(line, 62, "%8.4f" % float(node))
    line = put(line, 72, "%8.4f" % float(inc))
    line = put(line, 92, "%4.1f" % float(g))
    line = put(line, 97, "%4.1f" % float(k))
    line = put(line, 103, name)
    return line


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "data", "orbits")
    with open(os.path.join(folder, "bright.edb")) as src:
        text = src.read()
    minor, comets = [], []
    for raw in text.splitlines():
        if not raw.strip() or raw.startswith("#"):
            continue
        f = raw.split(",")
        if f[1] == "e" and f[11].startswith("H"):
            minor.append(minor_line(f))
        else:
            comets.append(comet_line(f))
    header = [
        "Sample minor-planet elements in the one-line layout, written by",
        "tools/make_orbit_samples.py from data/orbits/bright.edb (elements of 2014-2016:",
        "for trying the import, not for observing).",
        "",
        "Des'n     H     G   Epoch     M        Peri.      Node       Incl.       e"
        "            n           a",
        "-" * 160,
    ]
    with open(os.path.join(folder, "sample-minor-planets.txt"), "w") as out:
        out.write("\n".join(header + minor) + "\n")
    with open(os.path.join(folder, "sample-comets.txt"), "w") as out:
        out.write("\n".join(comets) + "\n")
    with open(os.path.join(folder, "sample.edb"), "w") as out:
        out.write("# Sample elements for trying the import: the lines of bright.edb.\n")
        out.write("\n".join(l for l in text.splitlines() if l and not l.startswith("#")) + "\n")
    print("wrote %d minor planets and %d comets" % (len(minor), len(comets)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
