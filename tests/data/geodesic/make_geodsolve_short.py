#!/usr/bin/env python3
"""Regenerates geodsolve_short.txt: 120 short geodesics on WGS 84 (1 m to
5 km, log-uniform; starts between 85S and 85N) solved by GeographicLib's
GeodSolve (geographiclib-tools).

On a line of metres the last bit of a coordinate moves the azimuth by 1e-7
degrees, and a value in degrees and its conversion to radians are rounded
on different grids. So every coordinate is nudged, by a few units in the
last place, to a value whose product with the double nearest pi/180 is
within 0.005 units in the last place of its exact value in radians: both
tools then see the same points to far below their own error. End points
come from GeodSolve's direct problem; every row is GeodSolve's inverse
solution between the nudged points, which are written in full."""
import math
import os
import random
import subprocess
from fractions import Fraction

PI = Fraction("3.14159265358979323846264338327950288419716939937510582097494459")
DEG = Fraction(math.pi / 180.0)  # the double the tests multiply by


def radian_error(d):
    """Distance of d * pi / 180 from the double the tests compute, in units
    in the last place; infinite when that double is not the nearest."""
    exact = Fraction(d) * PI / 180
    computed = d * (math.pi / 180.0)
    if computed != float(exact):
        return math.inf
    return abs(float(exact - Fraction(computed))) / math.ulp(computed)


def nudge(d):
    for k in range(4000):
        for candidate in (d + k * math.ulp(d), d - k * math.ulp(d)):
            if radian_error(candidate) < 0.005:
                return candidate
    raise ValueError(d)


def geodsolve(args, lines):
    out = subprocess.run(["GeodSolve", *args], input="\n".join(lines) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return [row.split() for row in out.splitlines()]


random.seed(14)
starts = []
for _ in range(120):
    starts.append((nudge(random.uniform(-85, 85)), nudge(random.uniform(-180, 180)),
                   random.uniform(-180, 180), math.exp(random.uniform(0, math.log(5000)))))
ends = geodsolve(["-p", "9"], [f"{a!r} {b!r} {c!r} {s!r}" for a, b, c, s in starts])
points = [(a, b, nudge(float(e[0])), nudge(float(e[1]))) for (a, b, _, _), e in zip(starts, ends)]
rows = geodsolve(["-i", "-f", "-p", "9"], [" ".join(repr(v) for v in p) for p in points])
version = subprocess.run(["GeodSolve", "--version"], capture_output=True, text=True).stdout.strip()

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "geodsolve_short.txt"), "w") as f:
    f.write('# Short geodesics on WGS 84 solved by GeographicLib: "GeodSolve -i -f -p 9" '
            f"(input lat1 lon1 lat2 lon2); regenerate with make_geodsolve_short.py; {version}\n")
    f.write("# kind lat1 lon1 azi1 lat2 lon2 azi2 s12 m12 (degrees, metres; azi2 is the forward "
            "azimuth at point 2, m12 the reduced length)\n")
    for (lat1, lon1, lat2, lon2), r in zip(points, rows):
        f.write(f"I {lat1!r} {lon1!r} {r[2]} {lat2!r} {lon2!r} {r[5]} {r[6]} {r[8]}\n")
