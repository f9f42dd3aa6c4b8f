#!/usr/bin/env bash
# BM_bl2xyFile beside PROJ's cs2cs on the same 1,000,000-line file, both on one core.
#
# The benchmark writes its file of "B L name" lines (decimal degrees, zone IX, GRS-80) and keeps it with
# TOLV_BENCH_KEEP_FILE=1; cs2cs then projects the same lines with the same projection and its time gives
# its points per second. Usage, after building tolv_bench:
#     scripts/bench_bl2xy_vs_cs2cs.sh [build folder, default build] [core, default 0]
set -euo pipefail
build=${1:-build}
core=${2:-0}
dir=/tmp
[ -w /dev/shm ] && dir=/dev/shm
file=$dir/tolv_bench_bl2xy_points.txt

command -v cs2cs >/dev/null || { echo "cs2cs is not installed"; exit 1; }

TOLV_BENCH_KEEP_FILE=1 taskset -c "$core" "$build/tolv_bench" --benchmark_filter='^BM_bl2xyFile$' \
    --benchmark_repetitions=3 --benchmark_report_aggregates_only=true | tee /tmp/tolv_bl2xy_bench.txt
lines=$(wc -l < "$file")

start=$(date +%s.%N)
taskset -c "$core" cs2cs -r -f %.3f +proj=longlat +ellps=GRS80 +to +proj=tmerc +lat_0=36 \
    +lon_0=139.833333333333333 +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80 +axis=neu < "$file" > /dev/null
end=$(date +%s.%N)
rm -f "$file"

ours=$(grep 'BM_bl2xyFile_median' /tmp/tolv_bl2xy_bench.txt | grep -o 'items_per_second=[0-9.]*[kM]*/s' | cut -d= -f2)
awk -v n="$lines" -v s="$start" -v e="$end" -v ours="$ours" 'BEGIN {
    rate = n / (e - s);
    printf "bl2xyFile (median):  %s lines\n", ours;
    printf "cs2cs:               %.3fM points/s (%d points in %.2f s)\n", rate / 1e6, n, e - s;
}'
