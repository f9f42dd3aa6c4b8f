#!/usr/bin/env python3
"""Reference table of the crustal correction of plane coordinates on a linear synthetic grid (zone VI).

The grid is the one tests/batch/crust_xy2xy_test.cpp loads: a linear .par over 34°40'..35°20' N,
136°..137° E whose shift in seconds is, at latitude B and longitude L in degrees,
  R = B * 120 - 52 * 80,  C = (L - 100) * 80 - 36 * 80,
  dB = 0.5 + R / 32 + C / 16,  dL = -0.5 - R / 16 + C / 32,
which bilinear interpolation reproduces exactly. Each X Y (GRS-80, zone VI: 36° N, 136° E, scale 0.9999)
is taken to latitude and longitude by PROJ's inverse transverse Mercator, then
  forward:  B' = B + dB(B, L) / 3600, L' = L + dL(B, L) / 3600;
  inverse:  s1 = d(B, L), s2 = d(B - s1B / 3600, L - s1L / 3600), B' = B - s2B / 3600, L' = L - s2L / 3600;
and projected forward again by PROJ. Made with
  python3 scripts/make_crust_plane_oracle.py > tests/data/plane_engines/crust_linear_xy_oracle.tsv
"""
import subprocess

TMERC = "+proj=tmerc +lat_0=36 +lon_0=136 +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80".split()
POINTS = [(-130000.123, 10000.456), (-115432.789, 45678.012), (-100000.0, 80000.0), (-93210.987, 23456.789),
          (-122222.222, 66666.666), (-105555.555, 12345.678)]


def proj(args, pairs):
    text = "".join(f"{a:.12f} {b:.12f}\n" for a, b in pairs)
    out = subprocess.run(["proj", "-f", "%.12f"] + args + TMERC, input=text, capture_output=True, text=True,
                         check=True).stdout
    return [tuple(float(v) for v in line.split()[:2]) for line in out.splitlines()]


def shift(b, l):
    r = b * 120 - 52 * 80
    c = (l - 100) * 80 - 36 * 80
    return 0.5 + r / 32 + c / 16, -0.5 - r / 16 + c / 32


# proj takes and gives easting first
lonlat = proj(["-I"], [(y, x) for x, y in POINTS])
forward, inverse = [], []
for lon, lat in lonlat:
    db, dl = shift(lat, lon)
    forward.append((lon + dl / 3600, lat + db / 3600))
    s1b, s1l = shift(lat, lon)
    s2b, s2l = shift(lat - s1b / 3600, lon - s1l / 3600)
    inverse.append((lon - s2l / 3600, lat - s2b / 3600))
print("# X Y, then X' Y' forward and X' Y' inverse, metres, zone VI GRS-80"
      "  (made by scripts/make_crust_plane_oracle.py)")
for (x, y), (fe, fn), (ie, inn) in zip(POINTS, proj([], forward), proj([], inverse)):
    print(f"{x:.3f}\t{y:.3f}\t{fn:.6f}\t{fe:.6f}\t{inn:.6f}\t{ie:.6f}")
