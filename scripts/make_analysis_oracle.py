#!/usr/bin/env python3
"""Writes tests/data/analysis/shift_oracle.tsv: the plane shift dx, dy that the parameter analysis must show for
nodes of the small linear datum-change grid of tests/ui/analysis_panel_test.cpp, computed with PROJ's
cs2cs as an independent projection.

The grid (tests/support/parfile_generator, linear, base 10 and -10 seconds) gives the cell in row R and
column C counted from the south-west cell of mesh 5236 the shifts dB = 10 + R/32 + C/16 and
dL = -10 - R/16 + C/32 seconds; a node is the south-west corner of its own cell, so the interpolation at
it returns exactly those values. The node is projected on Bessel and the shifted node on GRS-80, both
in zone 6 (origin 36 N, 136 E, scale 0.9999).

Each line: mesh code, X, Y (Bessel), X', Y' (GRS-80), dx = X' - X, dy = Y' - Y, metres.
Run from the repository root:
    python3 scripts/make_analysis_oracle.py > tests/data/analysis/shift_oracle.tsv
"""
import subprocess

TM = "+proj=tmerc +lat_0=36 +lon_0=136 +k=0.9999 +x_0=0 +y_0=0 +units=m"


def project(lat, lon, ellps):
    out = subprocess.run(
        ["cs2cs", "-f", "%.6f", f"+proj=longlat +ellps={ellps}", "+to", f"{TM} +ellps={ellps}"],
        input=f"{lon:.15f} {lat:.15f}\n", capture_output=True, text=True, check=True).stdout.split()
    return float(out[1]), float(out[0])  # X northing, Y easting


for r, w in [(2, 2), (3, 3), (4, 4), (2, 4)]:
    code = f"523600{r}{w}"
    lat = 52 / 1.5 + 30 * r / 3600
    lon = 136 + 45 * w / 3600
    d_b = 10 + r / 32 + w / 16
    d_l = -10 - r / 16 + w / 32
    x, y = project(lat, lon, "bessel")
    x2, y2 = project(lat + d_b / 3600, lon + d_l / 3600, "GRS80")
    print(f"{code}\t{x:.6f}\t{y:.6f}\t{x2:.6f}\t{y2:.6f}\t{x2 - x:.6f}\t{y2 - y:.6f}")
