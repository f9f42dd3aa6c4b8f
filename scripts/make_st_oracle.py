#!/usr/bin/env python3
"""Writes tests/data/st_oracle.tsv: reference values for the ST calculation of the coordinate geometry
tool (plane distance and direction angles reduced to the ellipsoid), from GeographicLib's exact tools.

For two plane points A and B of a zone (X northing from the origin latitude, Y easting from the central
meridian, scale 0.9999 on the meridian):
- TransverseMercatorProj -r -k 0.9999 -l <lon0> -e <a> <f> gives their latitude, longitude and meridian
  convergence gamma, with the origin's northing (TransverseMercatorProj of the origin) added to X;
- GeodSolve -i gives the geodesic distance S and the azimuths azi1 at A and azi2 at B;
- the grid direction angles are T(A->B) = azi1 - gammaA and T(B->A) = azi2 + 180 - gammaB, in [0, 360).

Lines: zone, ellipsoid number (1 Bessel, 2 GRS-80), XA, YA, XB, YB, S, T(A->B), T(B->A). Zones 9 and 13,
both ellipsoids, lines up to 10 km with |Y| <= 120 km. Run from the repository root:
    python3 scripts/make_st_oracle.py > tests/data/st_oracle.tsv
"""
import math
import random
import subprocess

ZONES = {9: (36.0, 139 + 50 / 60), 13: (44.0, 144 + 15 / 60)}
ELLIPSOIDS = {1: ("6377397.155", "1/299.152813"), 2: ("6378137", "1/298.257222101")}


def run(args, lines):
    out = subprocess.run(args, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [list(map(float, l.split())) for l in out.stdout.strip().splitlines()]


def main():
    rng = random.Random(20261214)
    print("# zone\tellipsoid\tXA\tYA\tXB\tYB\tS\tTAB\tTBA")
    for zone, (lat0, lon0) in ZONES.items():
        for ell, (a, f) in ELLIPSOIDS.items():
            tm = ["TransverseMercatorProj", "-k", "0.9999", "-l", repr(lon0), "-e", a, f, "-p", "10"]
            north0 = run(tm, [f"{lat0} {lon0}"])[0][1]
            pairs = []
            for _ in range(12):
                xa = round(rng.uniform(-100000, 100000), 3)
                ya = round(rng.uniform(-110000, 110000), 3)
                length = rng.uniform(10, 10000)
                az = rng.uniform(0, 2 * math.pi)
                xb = round(xa + length * math.cos(az), 3)
                yb = round(ya + length * math.sin(az), 3)
                pairs.append((xa, ya, xb, yb))
            geo = run(tm + ["-r"], [f"{y} {x + north0}" for p in pairs for (x, y) in ((p[0], p[1]), (p[2], p[3]))])
            gs = ["GeodSolve", "-i", "-e", a, f, "-p", "10"]
            inv = run(gs, [f"{geo[2*i][0]} {geo[2*i][1]} {geo[2*i+1][0]} {geo[2*i+1][1]}" for i in range(len(pairs))])
            for i, (xa, ya, xb, yb) in enumerate(pairs):
                azi1, azi2, s12 = inv[i]
                tab = (azi1 - geo[2 * i][2]) % 360
                tba = (azi2 + 180 - geo[2 * i + 1][2]) % 360
                print(f"{zone}\t{ell}\t{xa:.3f}\t{ya:.3f}\t{xb:.3f}\t{yb:.3f}\t{s12:.6f}\t{tab:.10f}\t{tba:.10f}")


if __name__ == "__main__":
    main()
