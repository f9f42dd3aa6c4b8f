#!/usr/bin/env bash
# BM_bl2xyFile beside PROJ's cs2cs on the same 1,000,000-line file, both on one core, timed alike.
#
# The benchmark writes its file of "B L name" lines (decimal degrees, zone IX, GRS-80) to the path in
# TOLV_BENCH_BL2XY_INPUT; cs2cs projects the same lines with the same projection. Both sides are timed by
# the wall clock, ROUNDS times each (default 5), alternated (ours, cs2cs, ours, cs2cs ...), so that a
# change in the machine's load falls on both:
#   ours   the real time of one whole run of the engine (read the file, project, write the listing into
#          a file of the same folder), one iteration of the benchmark a round;
#   cs2cs  the wall clock around the process (reading the same file, writing its output into a file of
#          the same folder), less its start-up: the median of as many runs on an empty input.
# The medians of both and their ratio are printed. Every file lives in one folder, removed at exit.
#     scripts/bench_bl2xy_vs_cs2cs.sh [build folder, default build] [core, default 0] [rounds, default 5]
set -euo pipefail
build=${1:-build}
core=${2:-0}
rounds=${3:-5}
parent=/tmp
[ -w /dev/shm ] && parent=/dev/shm

command -v cs2cs >/dev/null || { echo "cs2cs is not installed"; exit 1; }
[ -x "$build/tolv_bench" ] || { echo "$build/tolv_bench is not built"; exit 1; }

work=$(mktemp -d "$parent/tolv_bl2xy_XXXXXX")
trap 'rm -rf "$work"' EXIT
input=$work/points.txt
: > "$work/empty.txt"

projection=(+proj=longlat +ellps=GRS80 +to +proj=tmerc +lat_0=36 +lon_0=139.833333333333333 +k=0.9999
            +x_0=0 +y_0=0 +ellps=GRS80 +axis=neu)

# seconds of wall clock of one cs2cs run over the file $1
cs2cs_seconds() {
  local start end
  start=$(date +%s.%N)
  taskset -c "$core" cs2cs -r -f %.3f "${projection[@]}" < "$1" > "$work/cs2cs.out"
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}

# seconds of real time of one iteration of BM_bl2xyFile (the file is written before the timing starts)
ours_seconds() {
  TOLV_BENCH_BL2XY_INPUT=$input taskset -c "$core" "$build/tolv_bench" --benchmark_filter='^BM_bl2xyFile$' \
      --benchmark_min_time=0 --benchmark_format=json > "$work/ours.json"
  python3 -c '
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
if run["iterations"] != 1: sys.exit("expected one iteration, got %d" % run["iterations"])
print("%.6f" % (run["real_time"] * scale))' "$work/ours.json"
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/ours.txt"; : > "$work/cs2cs.txt"; : > "$work/startup.txt"
for ((r = 1; r <= rounds; r++)); do
  ours_seconds >> "$work/ours.txt"
  cs2cs_seconds "$input" >> "$work/cs2cs.txt"
  cs2cs_seconds "$work/empty.txt" >> "$work/startup.txt"
  echo "round $r: ours $(tail -1 "$work/ours.txt") s, cs2cs $(tail -1 "$work/cs2cs.txt") s" \
       "(start-up $(tail -1 "$work/startup.txt") s)"
done

lines=$(wc -l < "$input")
ours=$(median < "$work/ours.txt")
theirs=$(median < "$work/cs2cs.txt")
startup=$(median < "$work/startup.txt")
awk -v n="$lines" -v o="$ours" -v t="$theirs" -v s="$startup" -v r="$rounds" 'BEGIN {
    c = t - s;
    printf "median of %d rounds each, wall clock, %d points\n", r, n;
    printf "bl2xyFile: %.3f s  %.3fM points/s\n", o, n / o / 1e6;
    printf "cs2cs:     %.3f s  %.3fM points/s (%.3f s less %.3f s start-up)\n", c, n / c / 1e6, t, s;
    printf "bl2xyFile is %.2f times as fast as cs2cs\n", c / o;
}'
