#!/usr/bin/env python3
"""Writes tests/data/area/parcel_oracle.tsv: the boundary points of the area tests' parcel in zone 9
(origin 36°N, 139°50′E) converted by independent tools, for the table after conversion.

Lines "method name X Y X' Y'" (X northing, Y easting, metres):
- method "3par": the Tokyo datum to JGD2000 by the 3-parameter geocentric translation, PROJ's cs2cs from
  tmerc on Bessel with +towgs84=-146.414,507.337,680.507 to tmerc on GRS80;
- method "shift": latitude and longitude on Bessel by `proj -I`, a constant shift of +11.5″ in latitude and
  -12.25″ in longitude added, then `proj` on GRS80 (what a datum grid of one constant shift gives).
Run from the repository root:
    python3 scripts/make_area_oracle.py > tests/data/area/parcel_oracle.tsv
"""
import subprocess

TM = "+proj=tmerc +lat_0=36 +lon_0=139.8333333333333 +k=0.9999 +x_0=0 +y_0=0"
POINTS = [("P1", -35000.000, -8000.000), ("P2", -35000.000, -7900.000), ("P3", -34900.125, -7900.250),
          ("P4", -34900.000, -8000.000), ("P5", -34950.500, -8050.750)]
SHIFT_B, SHIFT_L = 11.5, -12.25  # seconds of arc


def run(args, text):
    return subprocess.run(args, input=text, capture_output=True, text=True, check=True).stdout.split("\n")


yx = "".join(f"{y:.3f} {x:.3f}\n" for _, x, y in POINTS)
three = run(["cs2cs", "-f", "%.6f"] + f"{TM} +ellps=bessel +towgs84=-146.414,507.337,680.507 +to {TM} +ellps=GRS80 +towgs84=0,0,0".split(), yx)
geo = run(["proj", "-I", "-f", "%.12f"] + f"{TM} +ellps=bessel".split(), yx)
shifted = "".join(f"{float(l.split()[0]) + SHIFT_L / 3600:.12f} {float(l.split()[1]) + SHIFT_B / 3600:.12f}\n"
                  for l in geo if l.strip())
grs = run(["proj", "-f", "%.6f"] + f"{TM} +ellps=GRS80".split(), shifted)
for (name, x, y), line in zip(POINTS, three):
    e, n = line.split()[:2]
    print(f"3par\t{name}\t{x:.3f}\t{y:.3f}\t{float(n):.6f}\t{float(e):.6f}")
for (name, x, y), line in zip(POINTS, grs):
    e, n = line.split()[:2]
    print(f"shift\t{name}\t{x:.3f}\t{y:.3f}\t{float(n):.6f}\t{float(e):.6f}")
