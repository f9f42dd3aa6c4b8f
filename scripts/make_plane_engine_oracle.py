#!/usr/bin/env python3
"""Reference table of the plane datum change with the 3-parameter shift (Tokyo -> JGD2000, zone 9).

X Y in metres on the Tokyo datum (Bessel) to X' Y' on JGD2000 (GRS-80), by one cs2cs call:
  python3 scripts/make_plane_engine_oracle.py > tests/data/plane_engines/threepar_xy_oracle.tsv
"""
import subprocess

ZONE9 = "+proj=tmerc +lat_0=36 +lon_0=139.833333333333333 +k=0.9999 +x_0=0 +y_0=0 +axis=neu"
POINTS = [(0.0, 0.0), (-12345.678, 23456.789), (45678.123, -67890.456), (-98765.432, -54321.987),
          (150000.0, 120000.0), (-200000.5, 80000.25), (10.001, -10.002)]

src = ZONE9 + " +ellps=bessel +towgs84=-146.414,507.337,680.507"
dst = ZONE9 + " +ellps=GRS80 +towgs84=0,0,0"
text = "".join(f"{x:.3f} {y:.3f}\n" for x, y in POINTS)
out = subprocess.run(["cs2cs", "-f", "%.6f"] + src.split() + ["+to"] + dst.split(),
                     input=text, capture_output=True, text=True, check=True).stdout
print("# X Y X' Y' metres, Tokyo -> JGD2000 zone 9  (made by scripts/make_plane_engine_oracle.py)")
for (x, y), line in zip(POINTS, out.splitlines()):
    xo, yo = line.split()[:2]
    print(f"{x:.3f}\t{y:.3f}\t{xo}\t{yo}")
