#!/usr/bin/env python3
"""Measures where the projection series of the plane rectangular coordinates (src/core/projection.cpp,
restated here term for term) leave an exact transverse Mercator (GeographicLib's TransverseMercatorProj,
Karney's exact algorithm, as scripts/make_tm_oracle.py uses it) by more than 1 mm, on the Bessel and
GRS-80 ellipsoids at latitudes 20 to 46 degrees; and writes the table of points at and beyond the chosen
bounds that tests/core/projection_domain_test.cpp checks the C++ series against.

Forward: the departure is max(|dX|, |dY|) of the series from the exact X, Y, in metres, taken over the
latitudes, as a function of the longitude difference from the central meridian.
Inverse: exact X, Y of points at footpoint latitudes 20 to 46 degrees are taken back by the series;
the departure is the ground distance between the series' latitude, longitude and the exact one
(dphi M, dlambda N cos phi), in metres, as a function of |Y|.
Then the departure at the edge of the chosen domain, at latitudes 0 to 89.9 degrees: forward at the
longitude bound, inverse at the easting bound or, away from the equator, at the easting whose first-order
longitude difference Y / (m0 N1 cos phi1) reaches the inverse's longitude bound, as the program bounds it;
and the largest inverse departure inside the domain at exact latitudes 20 to 46 degrees.
Last, the round trip: the series' X, Y of points at the forward bound (latitudes 0 to 89.9, both sides
of the meridian) must lie inside the inverse domain; it prints the least margins to the inverse bounds
and how far the inverse series bring the points back.

Run from the repository root:
    python3 scripts/measure_tm_domain.py measure          # prints the departure curves and the 1 mm points
    python3 scripts/measure_tm_domain.py table > tests/data/tm_domain.tsv
"""
import math
import subprocess
import sys

ELLIPSOIDS = {1: (6377397.155, 299.152813, "6377397.155", "1/299.152813"),
              2: (6378137.0, 298.257222101, "6378137", "1/298.257222101")}
M0 = 0.9999
LATITUDES = [20 + 0.5 * i for i in range(53)]  # 20 to 46 degrees

# The bounds chosen from the measurement (the same numbers as seriesMaxLonDiffDeg, seriesMaxEasting and
# seriesMaxFirstOrderLonDiffDeg in src/core/projection.h). The inverse bounds lie a little beyond the
# image of the forward domain, so that every X, Y the forward series give is taken back: the forward
# series give |Y| up to 557.3 km at the equator, and the first-order longitude difference overestimates
# the true one by up to 0.26 % (near the poles).
MAX_LON_DIFF_DEG = 5.0
MAX_EASTING = 565000.0
INVERSE_LON_DIFF_DEG = 5.1


class Series:
    def __init__(self, a, inv_f):
        e2 = (2 * inv_f - 1) / inv_f / inv_f
        self.a, self.e2 = a, e2
        e4, e6, e8 = e2 * e2, e2 ** 3, e2 ** 4
        e10, e12, e14, e16 = e2 ** 5, e2 ** 6, e2 ** 7, e2 ** 8
        self.arc = (1 - e2) * a
        self.c = a / math.sqrt(1 - e2)
        self.ep2 = e2 / (1 - e2)
        self.A = (4927697775 / 7516192768 * e16 + 19324305 / 29360128 * e14 + 693693 / 1048576 * e12
                  + 43659 / 65536 * e10 + 11025 / 16384 * e8 + 175 / 256 * e6 + 45 / 64 * e4 + 3 / 4 * e2 + 1)
        self.B = (547521975 / 469762048 * e16 + 135270135 / 117440512 * e14 + 297297 / 262144 * e12
                  + 72765 / 65536 * e10 + 2205 / 2048 * e8 + 525 / 512 * e6 + 15 / 16 * e4 + 3 / 4 * e2)
        self.C = (766530765 / 939524096 * e16 + 45090045 / 58720256 * e14 + 1486485 / 2097152 * e12
                  + 10395 / 16384 * e10 + 2205 / 4096 * e8 + 105 / 256 * e6 + 15 / 64 * e4)
        self.D = (209053845 / 469762048 * e16 + 45090045 / 117440512 * e14 + 165165 / 524288 * e12
                  + 31185 / 131072 * e10 + 315 / 2048 * e8 + 35 / 512 * e6)
        self.E = (348423075 / 1879048192 * e16 + 4099095 / 29360128 * e14 + 99099 / 1048576 * e12
                  + 3465 / 65536 * e10 + 315 / 16384 * e8)
        self.F = (26801775 / 469762048 * e16 + 4099095 / 117440512 * e14 + 9009 / 524288 * e12
                  + 693 / 131072 * e10)
        self.G = 11486475 / 939524096 * e16 + 315315 / 58720256 * e14 + 3003 / 2097152 * e12
        self.H = 765765 / 469762048 * e16 + 45045 / 117440512 * e14
        self.I = 765765 / 7516192768 * e16

    def arc_length(self, p):
        s = (self.I / 16 * math.sin(16 * p) - self.H / 14 * math.sin(14 * p) + self.G / 12 * math.sin(12 * p)
             - self.F / 10 * math.sin(10 * p) + self.E / 8 * math.sin(8 * p) - self.D / 6 * math.sin(6 * p)
             + self.C / 4 * math.sin(4 * p) - self.B / 2 * math.sin(2 * p) + p * self.A)
        return s * self.arc

    def forward(self, phi, dl):
        """X from the equator and Y, metres."""
        t = math.tan(phi)
        t2, t4, t6 = t * t, t ** 4, t ** 6
        c = math.cos(phi)
        c2 = c * c
        c4, c6 = c2 ** 2, c2 ** 3
        eta2 = c2 * self.ep2
        eta4 = eta2 * eta2
        N = self.c / math.sqrt(1 + eta2)
        dl2, dl4, dl6 = dl * dl, dl ** 4, dl ** 6
        x = -((-1385 + 3111 * t2 - 543 * t4 + t6) * c6 * dl6 / 40320)
        x -= (-61 + 58 * t2 - t4 - 270 * eta2 + 330 * t2 * eta2) * c4 * dl4 / 720
        x += (5 - t2 + 9 * eta2 + 4 * eta4) * c2 * dl2 / 24
        x += 0.5
        x = (x * N * c2 * t * dl2 + self.arc_length(phi)) * M0
        y = -((-61 + 479 * t2 - 179 * t4 + t6) * c6 * dl6 / 5040)
        y -= (-5 + 18 * t2 - t4 - 14 * eta2 + 58 * t2 * eta2) * c4 * dl4 / 120
        y -= (-1 + t2 - eta2) * c2 * dl2 / 6
        y += 1
        return x, y * N * c * dl * M0

    def inverse(self, x, y):
        """Latitude and longitude difference, radians, from X (from the equator) and Y."""
        sx = x / M0
        p1 = 0.0
        for _ in range(101):
            prev = p1
            s1 = self.arc_length(p1)
            w2 = 1 - self.e2 * math.sin(p1) ** 2
            p1 += 2 * (s1 - sx) * w2 ** 1.5 / (3 * self.e2 * (s1 - sx) * math.sin(p1) * math.cos(p1) * math.sqrt(w2)
                                               - 2 * self.a * (1 - self.e2))
            if abs(p1 - prev) < 1e-14:
                break
        t = math.tan(p1)
        t2, t4, t6 = t * t, t ** 4, t ** 6
        c = math.cos(p1)
        eta2 = c * self.ep2 * c
        eta4 = eta2 * eta2
        N = self.c / math.sqrt(1 + eta2)
        u = y / M0
        p = (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6) * u ** 8 / (40320 * N ** 8)
        p -= (61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * t2 * eta2 - 45 * t4 * eta2) * u ** 6 / (720 * N ** 6)
        p += (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2 - 3 * eta4 - 9 * t2 * eta4) * u ** 4 / (24 * N ** 4)
        p -= (1 + eta2) * u ** 2 / (2 * N ** 2)
        p = p * t + p1
        nc = N * c
        l = -((61 + 662 * t2 + 1320 * t4 + 720 * t6) * u ** 7 / (N ** 6 * 5040 * nc))
        l += (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * t2 * eta2) * u ** 5 / (N ** 4 * 120 * nc)
        l -= (1 + 2 * t2 + eta2) * u ** 3 / (N ** 2 * 6 * nc)
        l += u / nc
        return p, l

    def radii(self, phi):
        w = math.sqrt(1 - self.e2 * math.sin(phi) ** 2)
        return self.a * (1 - self.e2) / w ** 3, self.a / w


def exact(ell, lines, reverse=False):
    _, _, a, f = ELLIPSOIDS[ell]
    args = ["TransverseMercatorProj", "-k", str(M0), "-l", "0", "-e", a, f, "-p", "9"] + (["-r"] if reverse else [])
    out = subprocess.run(args, input="".join(lines), capture_output=True, text=True, check=True).stdout
    return [tuple(float(v) for v in line.split()) for line in out.splitlines()]


def forward_departures(ell, lat_lon_deg):
    """(lat, dlon, X, Y exact, departure in metres) for each point."""
    s = Series(*ELLIPSOIDS[ell][:2])
    ex = exact(ell, [f"{b:.12f} {l:.12f}\n" for b, l in lat_lon_deg])
    rows = []
    for (b, l), (e, n, _, _) in zip(lat_lon_deg, ex):
        x, y = s.forward(math.radians(b), math.radians(l))
        rows.append((b, l, n, e, max(abs(x - n), abs(y - e))))
    return rows


def inverse_departures(ell, xy):
    """(X, Y, lat, lon exact, departure on the ground in metres) for each X, Y (X from the equator)."""
    s = Series(*ELLIPSOIDS[ell][:2])
    ex = exact(ell, [f"{y:.6f} {x:.6f}\n" for x, y in xy], reverse=True)
    rows = []
    for (x, y), (b, l, _, _) in zip(xy, ex):
        p, dl = s.inverse(x, y)
        M, N = s.radii(math.radians(b))
        d = math.hypot((p - math.radians(b)) * M, (dl - math.radians(l)) * N * math.cos(math.radians(b)))
        rows.append((x, y, b, l, d))
    return rows


def inverse_edge(s, x):
    """The largest |Y| the program takes back at northing x (from the equator)."""
    p1 = s.inverse(x, 0.0)[0]
    N1 = s.c / math.sqrt(1 + s.ep2 * math.cos(p1) ** 2)
    return min(MAX_EASTING, M0 * N1 * math.cos(p1) * math.radians(INVERSE_LON_DIFF_DEG))


def footpoint_northings(ell):
    s = Series(*ELLIPSOIDS[ell][:2])
    return [M0 * s.arc_length(math.radians(b)) for b in LATITUDES]


def measure():
    print("# forward: max departure of the series' X, Y (m) over latitudes 20-46, by longitude difference")
    print("# dlon_deg  Bessel  GRS-80")
    steps = [0.25 * i for i in range(1, 41)]
    curves = {}
    for ell in ELLIPSOIDS:
        rows = forward_departures(ell, [(b, d) for d in steps for b in LATITUDES])
        curves[ell] = [max(r[4] for r in rows if r[1] == d) for d in steps]
    for i, d in enumerate(steps):
        print(f"{d:6.2f}  {curves[1][i]:.3e}  {curves[2][i]:.3e}")
    fine = [6.0 + 0.01 * i for i in range(301)]
    for ell in ELLIPSOIDS:
        rows = forward_departures(ell, [(b, d) for d in fine for b in LATITUDES])
        worst = {d: max(r[4] for r in rows if r[1] == d) for d in fine}
        first = next((d for d in fine if worst[d] > 1e-3), None)
        at = max(r[4] for r in forward_departures(ell, [(b, MAX_LON_DIFF_DEG) for b in LATITUDES]))
        print(f"# ellipsoid {ell}: departure first above 1 mm at dlon {first:.2f} deg; "
              f"at the bound {MAX_LON_DIFF_DEG} deg: {at * 1000:.4f} mm")

    print("# inverse: max ground departure of the series' latitude, longitude (m) over footpoint latitudes")
    print("# 20-46, by |Y|")
    print("# Y_km  Bessel  GRS-80")
    ys = [25000.0 * i for i in range(1, 49)]
    curves = {}
    for ell in ELLIPSOIDS:
        rows = inverse_departures(ell, [(x, y) for y in ys for x in footpoint_northings(ell)])
        curves[ell] = [max(r[4] for r in rows if r[1] == y) for y in ys]
    for i, y in enumerate(ys):
        print(f"{y / 1000:6.0f}  {curves[1][i]:.3e}  {curves[2][i]:.3e}")
    fine = [300000.0 + 1000.0 * i for i in range(901)]
    for ell in ELLIPSOIDS:
        rows = inverse_departures(ell, [(x, y) for y in fine for x in footpoint_northings(ell)])
        worst = {y: max(r[4] for r in rows if r[1] == y) for y in fine}
        first = next((y for y in fine if worst[y] > 1e-3), None)
        s = Series(*ELLIPSOIDS[ell][:2])
        at = max(r[4] for r in inverse_departures(ell, [(x, inverse_edge(s, x)) for x in footpoint_northings(ell)]))
        print(f"# ellipsoid {ell}: departure first above 1 mm at |Y| {first / 1000:.0f} km; "
              f"at the edge of the domain: {at * 1000:.4f} mm")

    print("# departure at the edge of the domain (mm), by latitude")
    print("# lat  forward Bessel  GRS-80   inverse Bessel  GRS-80  (edge |Y| km)")
    lats = [0, 5, 10, 15] + LATITUDES + [50, 55, 60, 65, 70, 75, 80, 85, 88, 89, 89.5, 89.9]
    fwd, inv, edge = {}, {}, {}
    for ell in ELLIPSOIDS:
        s = Series(*ELLIPSOIDS[ell][:2])
        rows = forward_departures(ell, [(b, d) for b in lats for d in (-MAX_LON_DIFF_DEG, MAX_LON_DIFF_DEG)])
        fwd[ell] = [max(rows[2 * i][4], rows[2 * i + 1][4]) for i in range(len(lats))]
        xs = [M0 * s.arc_length(math.radians(b)) for b in lats]
        edge[ell] = [inverse_edge(s, x) for x in xs]
        inv[ell] = [r[4] for r in inverse_departures(ell, list(zip(xs, edge[ell])))]
    for i, b in enumerate(lats):
        print(f"{b:5.1f}  {fwd[1][i] * 1000:.4f}  {fwd[2][i] * 1000:.4f}   {inv[1][i] * 1000:.4f}  "
              f"{inv[2][i] * 1000:.4f}  ({edge[2][i] / 1000:.0f})")
    inside = [i for i, b in enumerate(lats) if 20 <= b <= 46]
    for name, c in (("forward", fwd), ("inverse", inv)):
        print(f"# {name} max at the edge: {max(max(v) for v in c.values()) * 1000:.4f} mm at any latitude, "
              f"{max(max(v[i] for i in inside) for v in c.values()) * 1000:.4f} mm in 20-46 degrees")

    print("# inverse: max departure at the edge of the domain, by the exact latitude of the point")
    footpoints = [0.1 * i for i in range(900)]
    for ell in ELLIPSOIDS:
        s = Series(*ELLIPSOIDS[ell][:2])
        xs = [M0 * s.arc_length(math.radians(b)) for b in footpoints]
        rows = inverse_departures(ell, [(x, inverse_edge(s, x)) for x in xs])
        for lo, hi in ((20, 46), (0, 20), (46, 90)):
            w = max((r for r in rows if lo <= r[2] <= hi), key=lambda r: r[4])
            print(f"# ellipsoid {ell}: latitudes {lo}-{hi}: {w[4] * 1000:.4f} mm (at {w[2]:.2f} deg, "
                  f"|Y| {w[1] / 1000:.1f} km)")

    print("# round trip: points at the forward bound, latitudes 0-89.9, both sides")
    lats = [0.5 * i for i in range(180)] + [89.9]
    for ell in ELLIPSOIDS:
        s = Series(*ELLIPSOIDS[ell][:2])
        y_margin, v_margin, worst, worst_ground, worst_2046 = math.inf, math.inf, 0.0, 0.0, 0.0
        for b in lats:
            for d in (-MAX_LON_DIFF_DEG, MAX_LON_DIFF_DEG):
                x, y = s.forward(math.radians(b), math.radians(d))
                p1 = s.inverse(x, 0.0)[0]
                N1 = s.c / math.sqrt(1 + s.ep2 * math.cos(p1) ** 2)
                v = abs(y) / M0 / (N1 * math.cos(p1))
                y_margin = min(y_margin, MAX_EASTING - abs(y))
                v_margin = min(v_margin, INVERSE_LON_DIFF_DEG - math.degrees(v))
                p, l = s.inverse(x, y)
                dlat, dlon = abs(math.degrees(p) - b), abs(math.degrees(l) - d)
                worst = max(worst, dlat, dlon)
                worst_ground = max(worst_ground, dlat, dlon * math.cos(math.radians(b)))
                if 20 <= b <= 46:
                    worst_2046 = max(worst_2046, dlat, dlon)
        print(f"# ellipsoid {ell}: least margin to the easting bound {y_margin / 1000:.3f} km, to the first-order "
              f"longitude bound {v_margin:.4f} deg; back within {worst:.2e} deg ({worst_2046:.2e} deg in 20-46 "
              f"degrees; {worst_ground:.2e} deg with the longitude scaled by cos phi)")


def table():
    """Points at and beyond the bounds on the meridian of zone 9 (139 50' E, origin latitude 36 N), both
    ways, both ellipsoids. Lines:
      O ell Xorigin                  exact northing of the zone origin from the equator
      F ell B L X Y inside           forward: latitude, longitude -> exact X, Y (X from the equator)
      I ell X Y B L inside           inverse: X (from the equator), Y -> exact latitude, longitude
    inside is 1 where the program projects the point, 0 where it refuses it."""
    lon0 = 139 + 50 / 60
    print("# kind ellipsoid values... inside  (made by scripts/measure_tm_domain.py table; zone 9, scale "
          f"{M0}, X from the equator)")
    print(f"# bounds: |L - lon0| <= {MAX_LON_DIFF_DEG} deg forward; |Y| <= {MAX_EASTING:.0f} m and the "
          f"first-order longitude difference <= {INVERSE_LON_DIFF_DEG} deg inverse")
    at, beyond = 1e-9, 1e-6  # degrees: 0.1 mm inside, 0.1 m outside
    for ell in ELLIPSOIDS:
        s = Series(*ELLIPSOIDS[ell][:2])
        origin = exact(ell, ["36 0\n"])[0][1]
        print(f"O\t{ell}\t{origin:.9f}")
        pts = []
        for b in (20.0, 26.0, 33.0, 36.0, 40.0, 46.0):
            for d, inside in ((-(MAX_LON_DIFF_DEG - at), 1), (MAX_LON_DIFF_DEG - at, 1), (MAX_LON_DIFF_DEG + beyond, 0),
                              (-(MAX_LON_DIFF_DEG + 0.5), 0), (MAX_LON_DIFF_DEG + 3, 0)):
                pts.append((b, d, inside))
        ex = exact(ell, [f"{b:.12f} {d:.12f}\n" for b, d, _ in pts])
        for (b, d, inside), (e, n, _, _) in zip(pts, ex):
            print(f"F\t{ell}\t{b:.9f}\t{lon0 + d:.12f}\t{n:.9f}\t{e:.9f}\t{inside}")
        xy = []
        for b in (20.0, 26.0, 33.0, 36.0, 40.0, 46.0):
            x = round(M0 * s.arc_length(math.radians(b)), 3)
            e = inverse_edge(s, x)
            for y, inside in ((-(e - 0.01), 1), (e - 0.01, 1), (e + 1, 0), (-(e + 50000), 0), (e + 300000, 0)):
                xy.append((x, round(y, 3), inside))
        ex = exact(ell, [f"{y:.3f} {x:.3f}\n" for x, y, _ in xy], reverse=True)
        for (x, y, inside), (b, l, _, _) in zip(xy, ex):
            print(f"I\t{ell}\t{x:.3f}\t{y:.3f}\t{b:.12f}\t{lon0 + l:.12f}\t{inside}")


if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in ("measure", "table"):
        sys.exit(__doc__)
    measure() if sys.argv[1] == "measure" else table()
