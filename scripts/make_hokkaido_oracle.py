#!/usr/bin/env python3
"""Writes tests/data/hokkaido_oracle.tsv: reference points of the six old Hokkaido government coordinate
systems (道庁座標, 旧道庁座標; west, central and east origins) computed by PROJ's exact transverse Mercator
(proj -I, Poder/Engsager), scale 1 on the central meridian, Bessel ellipsoid, origin latitude 45 degrees,
with the metre false origin X 454545.455 north, Y 181818.182 east (PROJ takes x east, y north).

Each line: oldgen index (5 to 10), old X and Y in metres (false origin included), latitude and longitude
in degrees. Points: a 7 x 7 grid from -150 km to +150 km around the origin and 10 random points within
the same square, per system. Run from the repository root:
    python3 scripts/make_hokkaido_oracle.py > tests/data/hokkaido_oracle.tsv
"""
import random
import subprocess

SYSTEMS = [  # oldgen index, central meridian in degrees, minutes, seconds
    (5, 144, 15, 17.2085), (6, 142, 15, 17.2085), (7, 140, 15, 17.2085),
    (8, 144, 15, 6.8), (9, 142, 15, 6.8), (10, 140, 15, 6.8),
]
XO, YO = 454545.455, 181818.182
SPAN = 150000.0


def inverse(lon0, points):
    text = "".join(f"{YO + e:.4f} {XO + n:.4f}\n" for n, e in points)
    cmd = ["proj", "-I", "-f", "%.12f", "+proj=tmerc", "+lat_0=45", f"+lon_0={lon0:.13f}", "+k=1",
           f"+x_0={YO}", f"+y_0={XO}", "+ellps=bessel"]
    out = subprocess.run(cmd, input=text, capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()) for line in out.splitlines()]


def main():
    rng = random.Random(20261214)
    print("# oldgen X Y B L  (made by scripts/make_hokkaido_oracle.py with PROJ's proj -I)")
    for index, d, m, s in SYSTEMS:
        lon0 = d + m / 60 + s / 3600
        steps = [SPAN * (i / 3.0 - 1) for i in range(7)]
        points = [(n, e) for n in steps for e in steps]
        points += [(round(rng.uniform(-SPAN, SPAN), 3), round(rng.uniform(-SPAN, SPAN), 3)) for _ in range(10)]
        for (n, e), (lon, lat) in zip(points, inverse(lon0, points)):
            print(f"{index}\t{XO + n:.4f}\t{YO + e:.4f}\t{lat:.12f}\t{lon:.12f}")


if __name__ == "__main__":
    main()
