#!/usr/bin/env python3
"""Writes the reference tables of the latitude/longitude file engines, computed by PROJ's cs2cs and
GeographicLib's TransverseMercatorProj:

  tests/data/lat_engines/bl2xy_oracle.tsv   projection to plane coordinates in zones I, IX, XIII and XIX
      on GRS-80 and Bessel: ellipsoid number (1 Bessel, 2 GRS-80), zone, origin latitude and longitude
      packed ddmmss, B and L in degrees (twelve decimals, as the files give them), X and Y in metres from
      cs2cs (+proj=tmerc +k=0.9999 +axis=neu), the meridian convergence in degrees and the point scale
      factor from TransverseMercatorProj (the bearing of true north is minus the convergence);
  tests/data/lat_engines/threepar_oracle.tsv   the 3-parameter datum change Tokyo -> JGD2000: B, L on the
      Tokyo datum and B', L' from cs2cs (+towgs84=-146.414,507.337,680.507 to GRS80 with +towgs84=0,0,0), degrees.

Run from the repository root:
    python3 scripts/make_lat_engine_oracle.py
"""
import random
import subprocess

ZONES = {1: (330000, 1293000), 9: (360000, 1395000), 13: (440000, 1441500), 19: (260000, 1540000)}
ELLIPSOIDS = {1: ("bessel", "6377397.155", "1/299.152813"), 2: ("GRS80", "6378137", "1/298.257222101")}


def unpack(packed):
    d, rest = divmod(packed, 10000)
    m, s = divmod(rest, 100)
    return d + m / 60 + s / 3600


def run(command, lines):
    out = subprocess.run(command, input="\n".join(lines) + "\n", capture_output=True, text=True, check=True)
    return [line.split() for line in out.stdout.splitlines()]


def bl2xy():
    rng = random.Random(14)
    rows = ["# ellipsoid zone lat0 lon0 B L X Y gamma_deg scale  (made by scripts/make_lat_engine_oracle.py)"]
    for ell, (name, a, f) in ELLIPSOIDS.items():
        for zone, (lat0p, lon0p) in ZONES.items():
            lat0, lon0 = unpack(lat0p), unpack(lon0p)
            points = [(round(lat0 + rng.uniform(-1.2, 1.2), 12), round(lon0 + rng.uniform(-1.5, 1.5), 12))
                      for _ in range(12)]
            points.append((lat0, round(lon0, 12)))
            xy = run(["cs2cs", "-f", "%.6f", "+proj=longlat", f"+ellps={name}", "+to", "+proj=tmerc",
                      f"+lat_0={lat0!r}", f"+lon_0={lon0!r}", "+k=0.9999", "+x_0=0", "+y_0=0",
                      f"+ellps={name}", "+axis=neu"], [f"{lon!r} {lat!r}" for lat, lon in points])
            tm = run(["TransverseMercatorProj", "-k", "0.9999", "-l", repr(lon0), "-e", a, f, "-p", "12"],
                     [f"{lat!r} {lon!r}" for lat, lon in points])
            for (lat, lon), (x, y, _), t in zip(points, xy, tm):
                rows.append(f"{ell}\t{zone}\t{lat0p}\t{lon0p}\t{lat:.12f}\t{lon:.12f}\t{x}\t{y}\t{t[2]}\t{t[3]}")
    return rows


def threepar():
    rng = random.Random(1414)
    points = [(round(rng.uniform(24, 46), 9), round(rng.uniform(123, 154), 9)) for _ in range(20)]
    out = run(["cs2cs", "-f", "%.12f", "+proj=longlat", "+ellps=bessel", "+towgs84=-146.414,507.337,680.507",
               "+to", "+proj=longlat", "+ellps=GRS80", "+towgs84=0,0,0"], [f"{lon!r} {lat!r}" for lat, lon in points])
    rows = ["# B L B' L' degrees, Tokyo -> JGD2000  (made by scripts/make_lat_engine_oracle.py)"]
    for (lat, lon), o in zip(points, out):
        rows.append(f"{lat:.9f}\t{lon:.9f}\t{o[1]}\t{o[0]}")
    return rows


def write(path, rows):
    with open(path, "w") as f:
        f.write("\n".join(rows) + "\n")


write("tests/data/lat_engines/bl2xy_oracle.tsv", bl2xy())
write("tests/data/lat_engines/threepar_oracle.tsv", threepar())
