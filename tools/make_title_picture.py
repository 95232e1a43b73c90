#!/usr/bin/env python3
"""Draws the opening dialog's title picture (dialogs/resources/MAINTITLEE.png):
a starry band over a planisphere's rim, red on black, with the program's
name. Needs ImageMagick's `convert`. Run from the source folder."""
import random
import subprocess

W, H = 400, 110
rng = random.Random(3)
draw = []
# faint and bright stars
for _ in range(140):
    x, y = rng.randrange(W), rng.randrange(H)
    shade = rng.choice(["#400000", "#600000", "#800000", "#b00000"])
    draw += ["-fill", shade, "-draw", f"point {x},{y}"]
for _ in range(14):
    x, y = rng.randrange(W), rng.randrange(H)
    draw += ["-fill", "#ff2020", "-draw", f"circle {x},{y} {x + 1},{y}"]
# the rim of a planisphere rising from below
draw += ["-fill", "none", "-stroke", "#800000", "-strokewidth", "2",
         "-draw", f"ellipse {W // 2},{H + 260} 330,300 180,360", "-stroke", "none"]
cmd = (["convert", "-size", f"{W}x{H}", "xc:black"] + draw +
       ["-font", "Liberation-Sans-Bold", "-pointsize", "46", "-fill", "#ff0000",
        "-gravity", "center", "-annotate", "+0-8", "ORVANE III",
        "-font", "Liberation-Sans", "-pointsize", "13", "-fill", "#c00000",
        "-annotate", "+0+30", "a planetarium for the night",
        "-strip", "-define", "png:exclude-chunks=date,time",
        "PNG24:dialogs/resources/MAINTITLEE.png"])
subprocess.run(cmd, check=True)
