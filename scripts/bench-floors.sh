#!/usr/bin/env bash
# Checks the benchmarks of bench/floors.tsv against their speed floors.
#
# Builds tolv_bench in a Release build folder (configured with the benchmarks when missing), runs each
# benchmark of the file R times on one pinned core and prints its floor, its best run and the median of
# the runs. The verdict is taken on the best run: on a shared machine the least disturbed run is the
# nearest to what the code itself costs, while the median shows how much the neighbours took.
# Exit status 0 when every benchmark reaches its floor, 1 otherwise. Usage:
#     scripts/bench-floors.sh [--core N] [--repetitions R] [--build DIR] [regex]
# regex keeps the lines of bench/floors.tsv whose filter it matches (e.g. xy2bl); the defaults are the
# last CPU, 5 repetitions and build-rel/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
core=$(($(nproc --all) - 1))
reps=5
build=$here/build-rel
only=
while [ $# -gt 0 ]; do
    case $1 in
        --core) core=$2; shift 2 ;;
        --repetitions) reps=$2; shift 2 ;;
        --build) build=$2; shift 2 ;;
        -h | --help) sed -n '2,11p' "$0" | cut -c3-; exit 0 ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) only=$1; shift ;;
    esac
done

if [ ! -f "$build/build.ninja" ]; then
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOLV_BENCH=ON "${launcher[@]}"
fi
cmake --build "$build" --target tolv_bench --parallel "${TOLV_JOBS:-$(nproc)}" >/dev/null

json=$(mktemp)
trap 'rm -f "$json"' EXIT
printf '%-40s %12s %12s %12s  %s\n' benchmark floor best median verdict
checked=0
below=0
while IFS=$'\t' read -r filter kind floor _; do
    case $filter in '' | '#'*) continue ;; esac
    if [ -n "$only" ] && ! grep -qE -- "$only" <<<"$filter"; then continue; fi
    checked=$((checked + 1))
    taskset -c "$core" "$build/tolv_bench" --benchmark_filter="$filter" --benchmark_repetitions="$reps" \
        --benchmark_format=json </dev/null >"$json" 2>/dev/null || true
    python3 - "$json" "$filter" "$kind" "$floor" <<'EOF' || below=$((below + 1))
# One line of the table; exit status 1 when the best run misses the floor or nothing ran.
import json, statistics, sys
from collections import defaultdict

path, filt, kind, floor = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

def measure(run):
    if kind == "time":
        return run["real_time"] * to_ms[run["time_unit"]]
    return run.get("items_per_second" if kind == "rate" else kind.split(":", 1)[1])

def shown(v):
    if v is None:
        return "-"
    if kind == "time":
        return f"{v:.1f} ms"
    return f"{v / 1e6:.2f}M/s" if v >= 1e5 else f"{v / 1e3:.1f}k/s" if v >= 1e3 else f"{v:.1f}/s"

try:
    with open(path) as f:
        runs = [r for r in json.load(f)["benchmarks"]
                if r.get("run_type") == "iteration" and not r.get("error_occurred")]
except (OSError, ValueError, KeyError):
    runs = []
# A filter naming several benchmarks judges them together: per repetition their times add up,
# and their rates combine as one item going through each of them in turn.
names = {r["run_name"] for r in runs}
by_rep = defaultdict(list)
for r in runs:
    by_rep[r.get("repetition_index", 0)].append(measure(r))
values = []
for got in by_rep.values():
    if len(got) == len(names) and None not in got:
        values.append(sum(got) if kind == "time" else 1 / sum(1 / v for v in got))

name = filt.strip("^$")
best = (min(values) if kind == "time" else max(values)) if values else None
median = statistics.median(values) if values else None
ok = best is not None and (best <= floor if kind == "time" else best >= floor)
verdict = "ok" if ok else "below" if best is not None else "no run"
bound = ("<= " if kind == "time" else ">= ") + shown(floor)
print(f"{name:<40} {bound:>12} {shown(best):>12} {shown(median):>12}  {verdict}", flush=True)
sys.exit(0 if ok else 1)
EOF
done <"$here/bench/floors.tsv"

echo "$below of $checked below their floors (best of $reps runs on core $core)"
[ "$below" -eq 0 ]
