#!/usr/bin/env python3
"""Writes tests/data/tm_oracle.tsv: reference points of the plane rectangular projection computed by an
independent exact transverse Mercator (GeographicLib's TransverseMercatorProj, Karney's algorithm), for
the 19 zone origins on the Bessel and GRS-80 ellipsoids.

Each line: ellipsoid number (1 Bessel, 2 GRS-80), zone origin latitude and longitude packed as ddmmss,
latitude B and longitude L in degrees, X (northing from the origin latitude) and Y (easting from the
central meridian) in metres with scale 0.9999 on the central meridian, meridian convergence in degrees
(positive east of the central meridian) and point scale factor.

Points: a 5 x 5 grid and 10 random points per zone and ellipsoid, all within 150 km of the central
meridian and about 145 km of the origin latitude. Run from the repository root:
    python3 scripts/make_tm_oracle.py > tests/data/tm_oracle.tsv
"""
import math
import random
import subprocess
import sys

ZONES = [  # origin latitude, longitude packed ddmmss
    (330000, 1293000), (330000, 1310000), (360000, 1321000), (330000, 1333000), (360000, 1342000),
    (360000, 1360000), (360000, 1371000), (360000, 1383000), (360000, 1395000), (400000, 1405000),
    (440000, 1401500), (440000, 1421500), (440000, 1441500), (260000, 1420000), (260000, 1273000),
    (260000, 1240000), (260000, 1310000), (200000, 1360000), (260000, 1540000),
]
ELLIPSOIDS = {1: ("6377397.155", "1/299.152813"), 2: ("6378137", "1/298.257222101")}
SCALE = "0.9999"
LAT_SPAN = 1.3  # degrees, about 145 km


def unpack(packed):
    d, rest = divmod(packed, 10000)
    m, s = divmod(rest, 100)
    return d + m / 60 + s / 3600


def max_lon_offset(lat):
    # keeps the easting within 150 km, with a margin
    return 150.0 / (111.32 * math.cos(math.radians(lat))) * 0.98


def project(a, f, lon0, points):
    text = "".join(f"{b:.12f} {l:.12f}\n" for b, l in points)
    out = subprocess.run(["TransverseMercatorProj", "-k", SCALE, "-l", f"{lon0:.15f}", "-e", a, f, "-p", "9"],
                         input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()) for line in out.splitlines()]


def main():
    rng = random.Random(20240601)
    print("# ellipsoid lat0 lon0 B L X Y gamma_deg scale  (made by scripts/make_tm_oracle.py)")
    for ell, (a, f) in ELLIPSOIDS.items():
        for lat0p, lon0p in ZONES:
            lat0, lon0 = unpack(lat0p), unpack(lon0p)
            points = []
            for i in (-1, -0.5, 0, 0.5, 1):
                for j in (-1, -0.5, 0, 0.5, 1):
                    b = lat0 + i * LAT_SPAN
                    points.append((round(b, 6), round(lon0 + j * max_lon_offset(b), 6)))
            for _ in range(10):
                b = lat0 + rng.uniform(-LAT_SPAN, LAT_SPAN)
                points.append((round(b, 9), round(lon0 + rng.uniform(-1, 1) * max_lon_offset(b), 9)))
            origin = project(a, f, lon0, [(lat0, lon0)])[0]
            for (b, l), (x, y, gamma, k) in zip(points, project(a, f, lon0, points)):
                print(f"{ell}\t{lat0p}\t{lon0p}\t{b:.9f}\t{l:.9f}\t{y - origin[1]:.9f}\t{x:.9f}\t{gamma:.15f}\t{k:.15f}")


if __name__ == "__main__":
    sys.exit(main())
