#!/usr/bin/env python3
"""Draws the zone map picture of the main window (src/resources/zonemap.png, 250 x 215 pixels).

Land comes from the GSHHG shorelines (Debian packages gmt and gmt-gshhg-low), rasterised by GMT's
grdlandmask on a 0.02 degree grid. The main islands are warped with a thin-plate spline so that the zone
origins of zones 1 to 13 fall exactly where the window puts its "+" marker; the southern islands
(Ryukyu, Ogasawara, Okinotorishima, Minamitorishima) are drawn in inset boxes along the bottom edge, each
placed so that its zone origin falls on its marker, as zone maps of Japan usually show them.

Run from the repository root:  python3 scripts/make_zone_map.py
Only the standard library and the gmt command are needed.
"""
import math
import os
import struct
import subprocess
import tempfile
import zlib

TWIPS_PER_PIXEL = 15.0
WIDTH, HEIGHT = 250, 215            # the picture box: 3750 x 3225 twips
MARKER_CENTRE = 10.5                # the marker label is 21 x 21 pixels; its glyph centre is here

# Zone origin (lat, lon in degrees) and the marker's offset from the picture's top left, in twips.
ZONES = {
    1: (33.0, 129.5, 430, 2000), 2: (33.0, 131.0, 660, 2000), 3: (36.0, 132 + 10 / 60, 980, 1500),
    4: (33.0, 133.5, 1030, 2000), 5: (36.0, 134 + 20 / 60, 1210, 1500), 6: (36.0, 136.0, 1470, 1500),
    7: (36.0, 137 + 10 / 60, 1690, 1500), 8: (36.0, 138.5, 1890, 1500), 9: (36.0, 139 + 50 / 60, 2100, 1500),
    10: (40.0, 140 + 50 / 60, 2220, 870), 11: (44.0, 140.25, 2200, 230), 12: (44.0, 142.25, 2460, 230),
    13: (44.0, 144.25, 2720, 230), 14: (26.0, 142.0, 2450, 2700), 15: (26.0, 127.5, 360, 2700),
    16: (26.0, 124.0, 80, 2700), 17: (26.0, 131.0, 660, 2700), 18: (20.0, 136.0, 1480, 2910),
    19: (26.0, 154.0, 3380, 2700),
}

def origin_px(zone):
    lat, lon, left, top = ZONES[zone]
    return left / TWIPS_PER_PIXEL + MARKER_CENTRE, top / TWIPS_PER_PIXEL + MARKER_CENTRE

# ---------------------------------------------------------------- thin-plate spline through the origins
def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0.0:
                f = m[r][c] / m[c][c]
                for k in range(c, n + 1):
                    m[r][k] -= f * m[c][k]
    return [m[i][n] / m[i][i] for i in range(n)]

def tps_kernel(r2):
    return 0.0 if r2 == 0.0 else r2 * math.log(r2)

class Tps:
    """f(x, y) -> value, exact at the control points, smooth between them."""
    def __init__(self, pts, values):
        n = len(pts)
        a = [[0.0] * (n + 3) for _ in range(n + 3)]
        for i, (xi, yi) in enumerate(pts):
            for j, (xj, yj) in enumerate(pts):
                a[i][j] = tps_kernel((xi - xj) ** 2 + (yi - yj) ** 2)
            a[i][n], a[i][n + 1], a[i][n + 2] = 1.0, xi, yi
            a[n][i], a[n + 1][i], a[n + 2][i] = 1.0, xi, yi
        self.pts = pts
        self.w = solve(a, list(values) + [0.0, 0.0, 0.0])

    def __call__(self, x, y):
        n = len(self.pts)
        s = self.w[n] + self.w[n + 1] * x + self.w[n + 2] * y
        for (xi, yi), wi in zip(self.pts, self.w[:n]):
            s += wi * tps_kernel((x - xi) ** 2 + (y - yi) ** 2)
        return s

MAIN = range(1, 14)
lonlat = [(ZONES[z][1], ZONES[z][0]) for z in MAIN]
pix = [origin_px(z) for z in MAIN]
to_lon = Tps(pix, [p[0] for p in lonlat])
to_lat = Tps(pix, [p[1] for p in lonlat])

# ---------------------------------------------------------------- insets (linear, 80 twips a degree)
INSET_SCALE = 80 / TWIPS_PER_PIXEL

def inset_box(zone, lon0, lon1, lat0, lat1, x_of_lon=None):
    ox, oy = origin_px(zone)
    olat, olon = ZONES[zone][0], ZONES[zone][1]
    fx = x_of_lon or (lambda lon: ox + (lon - olon) * INSET_SCALE)
    fy = lambda lat: oy - (lat - olat) * INSET_SCALE
    return dict(x0=fx(lon0), x1=fx(lon1), y0=fy(lat1), y1=fy(lat0), fx=fx, fy=fy,
                lon=(lon0, lon1), lat=(lat0, lat1))

def ryukyu_x(lon):
    # linear from origin to origin of zones 16, 15 and 17
    pts = [(ZONES[z][1], origin_px(z)[0]) for z in (16, 15, 17)]
    (l0, x0), (l1, x1), (l2, x2) = pts
    if lon <= l1:
        return x0 + (lon - l0) * (x1 - x0) / (l1 - l0)
    return x1 + (lon - l1) * (x2 - x1) / (l2 - l1)

def ryukyu_lon(x):
    pts = [(ZONES[z][1], origin_px(z)[0]) for z in (16, 15, 17)]
    (l0, x0), (l1, x1), (l2, x2) = pts
    if x <= x1:
        return l0 + (x - x0) * (l1 - l0) / (x1 - x0)
    return l1 + (x - x1) * (l2 - l1) / (x2 - x1)

INSETS = [
    inset_box(16, 122.7, 131.6, 23.9, 28.7, ryukyu_x),
    inset_box(14, 140.7, 142.5, 24.0, 27.9),
    inset_box(18, 135.6, 136.6, 19.9, 20.8),
    inset_box(19, 153.6, 154.4, 23.9, 24.7),
]

# Islands too small for the shoreline data: a dot each (lat, lon).
SMALL_ISLANDS = [(20.4253, 136.0811), (24.2867, 153.9806), (25.85, 131.25), (25.95, 131.30),
                 (27.08, 142.21), (26.65, 142.16), (24.78, 141.32)]

def foreign(lon, lat):
    """Land of neighbouring countries, which the map leaves out."""
    return (lat > 45.6 or lon > 149.0 or lon < 122.5
            or (lat > 34.75 and lon < 130.9)
            or (lat > 34.55 and lon < 128.9)
            or (lat > 32.0 and lon < 128.4)
            or (lat > 40.8 and lon < 139.3))

# ---------------------------------------------------------------- land mask from GMT
LON0, LAT0, STEP = 122.0, 19.0, 0.02
NX, NY = 1651, 1351

def land_mask():
    with tempfile.TemporaryDirectory() as tmp:
        grid = os.path.join(tmp, "mask.nc")
        subprocess.run(["gmt", "grdlandmask", "-R122/155/19/46", "-I0.02", "-Di", "-A0/1/1",
                        "-N0/1/0/0/0", "-G" + grid], check=True)
        raw = subprocess.run(["gmt", "grd2xyz", grid, "-ZBLc"], check=True, capture_output=True).stdout
    assert len(raw) == NX * NY, len(raw)
    return raw  # bottom row first, left to right

MASK = land_mask()

def is_land(lon, lat):
    i = int(round((lon - LON0) / STEP))
    j = int(round((lat - LAT0) / STEP))
    if not (0 <= i < NX and 0 <= j < NY) or foreign(lon, lat):
        return False
    return MASK[j * NX + i] != 0

def lonlat_at(x, y):
    for box in INSETS:
        if box["x0"] <= x <= box["x1"] and box["y0"] <= y <= box["y1"]:
            if box is INSETS[0]:
                lon = ryukyu_lon(x)
            else:
                olat, olon = None, None
                lon = box["lon"][0] + (x - box["x0"]) / INSET_SCALE
            lat = box["lat"][1] - (y - box["y0"]) / INSET_SCALE
            return lon, lat
    lon, lat = to_lon(x, y), to_lat(x, y)
    if lat < 29.0:
        return None
    return lon, lat

# ---------------------------------------------------------------- render
SEA = (223, 236, 248)
LAND = (244, 238, 214)
COAST = (120, 110, 80)
FRAME = (150, 160, 175)
SUB = 4

def blend(a, b, t):
    return tuple(int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3))

pixels = [[SEA] * WIDTH for _ in range(HEIGHT)]
cover = [[0.0] * WIDTH for _ in range(HEIGHT)]
for py in range(HEIGHT):
    for px in range(WIDTH):
        n = 0
        for sy in range(SUB):
            for sx in range(SUB):
                ll = lonlat_at(px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB)
                if ll and is_land(*ll):
                    n += 1
        cover[py][px] = n / (SUB * SUB)

for py in range(HEIGHT):
    for px in range(WIDTH):
        c = cover[py][px]
        if c == 0.0:
            continue
        edge = c < 1.0 or any(cover[qy][qx] == 0.0
                              for qx, qy in ((px - 1, py), (px + 1, py), (px, py - 1), (px, py + 1))
                              if 0 <= qx < WIDTH and 0 <= qy < HEIGHT)
        pixels[py][px] = blend(SEA, COAST, max(c, 0.6)) if edge else LAND

def plot(x, y, colour):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = colour

for box in INSETS:
    x0, x1 = int(math.floor(box["x0"])) - 1, int(math.ceil(box["x1"])) + 1
    y0, y1 = int(math.floor(box["y0"])) - 1, int(math.ceil(box["y1"])) + 1
    for x in range(x0, x1 + 1):
        plot(x, y0, FRAME)
        plot(x, y1, FRAME)
    for y in range(y0, y1 + 1):
        plot(x0, y, FRAME)
        plot(x1, y, FRAME)

for lat, lon in SMALL_ISLANDS:
    for box in INSETS:
        if box["lon"][0] <= lon <= box["lon"][1] and box["lat"][0] <= lat <= box["lat"][1]:
            x = ryukyu_x(lon) if box is INSETS[0] else box["x0"] + (lon - box["lon"][0]) * INSET_SCALE
            y = box["y0"] + (box["lat"][1] - lat) * INSET_SCALE
            for dx in (0, 1):
                for dy in (0, 1):
                    plot(int(x) + dx - 1 + 1, int(y) + dy - 1 + 1, COAST)

# ---------------------------------------------------------------- PNG writer
def write_png(path, rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)

out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "zonemap.png")
write_png(os.path.normpath(out), pixels)
print("wrote", os.path.normpath(out))
