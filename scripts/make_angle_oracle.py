#!/usr/bin/env python3
"""Writes tests/data/angle_oracle.tsv: latitude and longitude texts in the four input notations with the
angle they stand for, computed by GeographicLib's GeoConvert (an independent reader and writer of
degrees, minutes and seconds).

Each line: notation (PackedDms, DotDms, DecimalDeg, DashedDms), the text as a file holds it, the packed
value expected from it as the text [-]dddmmss.sssss, the decimal degrees GeoConvert gives for that angle
(15 decimals), and a near-tie flag (1 when the exact seconds of a DecimalDeg value lie within 1e-7 of a
half unit of the fifth decimal, where rounding and the 1e-11 of the splitter may move the last digit).

- PackedDms, DotDms and DashedDms texts are made from degrees, minutes and seconds; GeoConvert reads
  "d:m:s" and gives the decimal degrees.
- DecimalDeg texts are decimal degrees; "GeoConvert -: -p 4" writes them as d:m:s with five decimals of
  seconds, which gives the expected packed value.
- Signs are kept in every notation; DashedDms minutes and seconds are also written with one digit
  ("35-9-29" is 35 deg 09 min 29 sec).

Angles are given to GeoConvert as longitudes (latitude 0), so they stay within 180 degrees. Run from the
repository root:
    python3 scripts/make_angle_oracle.py > tests/data/angle_oracle.tsv
"""
import random
import re
import subprocess
import sys
from decimal import Decimal, getcontext

getcontext().prec = 60
rng = random.Random(20240612)


def geoconvert(args, lines):
    out = subprocess.run(["GeoConvert", *args], input="\n".join(lines) + "\n", capture_output=True,
                         text=True, check=True).stdout.splitlines()
    assert len(out) == len(lines), out
    return out


def random_dms():
    d = rng.randint(0, 179)
    m = rng.randint(0, 59)
    decimals = rng.randint(0, 5)
    whole = rng.randint(0, 59)
    frac = rng.randint(0, 10 ** decimals - 1) if decimals else 0
    s = f"{whole:02d}" + (f".{frac:0{decimals}d}" if decimals else "")
    return ("-" if rng.random() < 0.3 else ""), d, m, s


def packed_text(sign, d, m, s):
    """[-]dddmmss.sssss from degrees, minutes and a seconds text."""
    whole, _, frac = s.partition(".")
    frac = (frac + "00000")[:5]
    return f"{sign}{d}{m:02d}{int(whole):02d}.{frac}"


rows = []  # (notation, text, sign, d, m, s text)
fixed = [("", 35, 39, "29.5"), ("-", 35, 39, "29.5"), ("", 139, 50, "00"), ("", 0, 0, "00"),
         ("", 0, 30, "00"), ("-", 0, 0, "00.00001"), ("", 179, 59, "59.99999"), ("", 35, 9, "29"),
         ("", 35, 0, "05"), ("-", 139, 9, "09.12345")]
for sign, d, m, s in fixed + [random_dms() for _ in range(60)]:
    whole, _, frac = s.partition(".")
    packed = f"{sign}{d}{m:02d}{s}"
    rows.append(("PackedDms", packed, sign, d, m, s))
    dot = f"{sign}{d}.{m:02d}{whole}{frac}"
    rows.append(("DotDms", dot, sign, d, m, s))
    # DashedDms in two-digit and in short parts
    rows.append(("DashedDms", f"{sign}{d}-{m:02d}-{s}", sign, d, m, s))
    short_s = str(int(whole)) + (("." + frac) if frac else "")
    rows.append(("DashedDms", f"{sign}{d}-{m}-{short_s}", sign, d, m, s))

inputs = [f"0 {sign}{d}:{m}:{s}" for _, _, sign, d, m, s in rows]
degrees = [line.split()[1] for line in geoconvert(["-p", "10"], inputs)]

out = []
for (notation, text, sign, d, m, s), deg in zip(rows, degrees):
    out.append((notation, text, packed_text(sign, d, m, s), deg, "0"))

# DecimalDeg: random values with 4 to 12 decimals, the carry of 60 seconds, and near ties
decimal_texts = ["35.5", "-35.5", "139.833333333333", "35.9999999999", "-139.99999999", "0.0000001",
                 "-0.5", "35.658194444", "136.25", "0"]
for _ in range(60):
    decimals = rng.randint(4, 12)
    v = Decimal(rng.randint(0, 180 * 10 ** decimals - 1)) / Decimal(10 ** decimals)
    decimal_texts.append(("-" if rng.random() < 0.3 else "") + format(v, "f"))
for _ in range(6):  # seconds ending in 5 at the sixth decimal: exact ties before the binary rounding
    d, m = rng.randint(0, 179), rng.randint(0, 59)
    s = Decimal(rng.randint(0, 5999999)) / Decimal(100000) + Decimal("0.000005")
    v = Decimal(d) + Decimal(m) / 60 + s / 3600
    decimal_texts.append(format(v.quantize(Decimal("1e-15")), "f"))

dms_out = geoconvert(["-:", "-p", "4"], [f"0 {t}" for t in decimal_texts])
deg_out = geoconvert(["-p", "10"], [f"0 {t}" for t in decimal_texts])
for text, dms_line, deg_line in zip(decimal_texts, dms_out, deg_out):
    lon = dms_line.split()[1]
    match = re.fullmatch(r"(\d+):(\d\d):(\d\d(?:\.\d+)?)([EW])", lon)
    assert match, lon
    d, m, s, hemi = match.groups()
    sign = "-" if hemi == "W" and float(text) != 0 else ""
    packed = packed_text(sign, int(d), int(m), s)
    # exact seconds of the double nearest the text
    x = abs(Decimal(float(text)))
    sec = (x - int(x)) * 60
    sec = (sec - int(sec)) * 60
    units = sec * 100000
    near_tie = abs(units - int(units) - Decimal("0.5")) < Decimal("0.01")
    out.append(("DecimalDeg", text, packed, deg_line.split()[1], "1" if near_tie else "0"))

sys.stdout.write("# notation\ttext\tpacked\tdegrees\tnear_tie\n")
sys.stdout.write("# made by: python3 scripts/make_angle_oracle.py > tests/data/angle_oracle.tsv\n")
for row in out:
    sys.stdout.write("\t".join(row) + "\n")
