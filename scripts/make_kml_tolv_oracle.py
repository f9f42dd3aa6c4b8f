#!/usr/bin/env python3
"""Writes tests/data/kml_tolv_oracle.tsv: latitude and longitude of plane rectangular points on GRS-80,
computed by PROJ's cs2cs (an exact transverse Mercator, +k=0.9999 at each zone's origin), to check the
SIMA to KML converter's own series conversion.

Each line: zone (1 to 19), X (northing) and Y (easting) in metres, latitude and longitude in degrees with
nine decimals. Points: the zone origin and four points within 100 km of it in every zone, plus the far
point X 300000, Y -300000 of zone 1. Run from the repository root:
    python3 scripts/make_kml_tolv_oracle.py > tests/data/kml_tolv_oracle.tsv
"""
import subprocess

ORIGINS = [  # latitude degrees, longitude degrees and minutes
    (33, 129, 30), (33, 131, 0), (36, 132, 10), (33, 133, 30), (36, 134, 20), (36, 136, 0), (36, 137, 10),
    (36, 138, 30), (36, 139, 50), (40, 140, 50), (44, 140, 15), (44, 142, 15), (44, 144, 15), (26, 142, 0),
    (26, 127, 30), (26, 124, 0), (26, 131, 0), (20, 136, 0), (26, 154, 0),
]
POINTS = [(0, 0), (100000, 50000), (-80000, -60000), (45678.912, -98765.432), (-12345.678, 23456.789)]

print("# zone\tX\tY\tlatitude\tlongitude  (cs2cs +proj=tmerc +k=0.9999 +ellps=GRS80)")
for zone, (lat, lond, lonm) in enumerate(ORIGINS, start=1):
    points = POINTS + ([(300000, -300000)] if zone == 1 else [])
    lon0 = lond + lonm / 60
    src = f"+proj=tmerc +lat_0={lat} +lon_0={lon0:.12f} +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80 +units=m +no_defs"
    text = "".join(f"{y} {x}\n" for x, y in points)
    out = subprocess.run(["cs2cs", "-f", "%.9f"] + src.split() + ["+to", "+proj=longlat", "+ellps=GRS80", "+no_defs"],
                         input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    for (x, y), line in zip(points, out):
        lon, latv = line.split()[:2]
        print(f"{zone}\t{x}\t{y}\t{latv}\t{lon}")
