#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang, libFuzzer and the address and undefined-behaviour
# sanitizers into build-asan/ (the sanitizer suite's build), then runs each from its seed corpus
# fuzz/corpus/<target>/. The corpus is copied to a scratch folder first, so the repository stays as it is.
# Fails on a warning in our own files, and on any crash, sanitizer report, leak, timeout or memory blow-up;
# the input that did it is kept in build-asan/findings/. The targets run side by side, as many at once as
# TOLV_JOBS (default: every core).
#
#   bash scripts/fuzz.sh [SECONDS]   exploring: each target for SECONDS (default 25) of random search
#   bash scripts/fuzz.sh --fixed     CI's smoke: each target for the number of runs fuzz/runs.tsv gives it,
#                                    from libFuzzer's seed 1, with the address layout and the scratch folder
#                                    fixed, so that one commit passes or fails the same way on every clone
#
# Every input that ever failed joins its target's seeds, so that each fault found stays tested.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
fixed=0
seconds=25
case "${1:-}" in
  --fixed) fixed=1 ;;
  "") ;;
  *) seconds=$1 ;;
esac
bash "$here/scripts/install-deps.sh"
. "$here/scripts/test-env.sh"

targets=()
for src in "$here"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in fuzz/"; exit 1; }

build="$here/build-asan"
tolv_configure_sanitized "$here" "$build"
# the fuzz targets are built here only: their warnings are checked here
cmake --build "$build" --parallel "$tolv_jobs" --target "${targets[@]}" 2>&1 | tee "$build/build-fuzz.log"
bash "$here/scripts/check-warnings.sh" "$build/build-fuzz.log"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# the runs each target gets in the fixed smoke, and the folder of their scratch folders: memory-backed
# where the system offers it, as every other run's
declare -A fixedRuns=()
fixedScratch=/tmp/tolv-fuzz-fixed
[ -w /dev/shm ] && fixedScratch=/dev/shm/tolv-fuzz-fixed
if [ "$fixed" = 1 ]; then
  while IFS=$'\t' read -r t runs; do
    case "$t" in ''|'#'*) continue ;; esac
    fixedRuns[$t]=$runs
  done <"$here/fuzz/runs.tsv"
  for t in "${targets[@]}"; do
    [ -n "${fixedRuns[$t]:-}" ] || { echo "fuzz/runs.tsv has no runs for $t"; exit 1; }
  done
fi

# One target's run; its log and exit status go to findings/, so that several can run at once. The fixed
# run repeats itself exactly, wherever the clone is: the same seed and runs, no address randomisation, and
# the same process start: the binary named through the sanitizer build's link, its corpus, scratch folder
# and artifacts under a fixed folder, the working folder there, and a fixed environment (a path of another
# length moves the stack, and with it what libFuzzer's comparison tables see).
fuzz_one() {
  local t=$1 corpus="$scratch/$1" log="$findings/$1.log" status=0
  if [ "$fixed" = 1 ]; then
    local place="$fixedScratch/$t"
    rm -rf "$place"
    mkdir -p "$place/corpus"
    [ -d "$here/fuzz/corpus/$t" ] && cp -R "$here/fuzz/corpus/$t/." "$place/corpus/"
    (cd "$place" && env -i PATH=/usr/local/bin:/usr/bin:/bin ASAN_OPTIONS="$ASAN_OPTIONS" \
        UBSAN_OPTIONS="$UBSAN_OPTIONS" TOLV_SCRATCH_FOLDER="$place/scratch" setarch "$(uname -m)" -R \
        "$tolv_sanitized_link/build-asan/$t" -seed=1 -runs="${fixedRuns[$t]}" -reload=0 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix=finding- -print_final_stats=1 corpus) >"$log" 2>&1 || status=$?
    for f in "$place"/finding-*; do [ -e "$f" ] && mv "$f" "$findings/$t-${f##*/finding-}"; done
    rm -rf "$place"
  else
    mkdir -p "$corpus"
    [ -d "$here/fuzz/corpus/$t" ] && cp -R "$here/fuzz/corpus/$t/." "$corpus/"
    (cd "$scratch" && "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/$t-" -print_final_stats=1 "$corpus") >"$log" 2>&1 || status=$?
  fi
  echo "$status" >"$findings/$t.status"
}

# the targets run side by side, one a core, each for the whole of its time
running=0
for t in "${targets[@]}"; do
  [ -d "$here/fuzz/corpus/$t" ] || echo "warning: $t has no seed corpus in fuzz/corpus/$t/"
  rm -f "$findings/$t.status"
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$tolv_jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

failed=()
for t in "${targets[@]}"; do
  log="$findings/$t.log"
  status=$(cat "$findings/$t.status" 2>/dev/null || echo "no status")
  if [ "$fixed" = 1 ]; then how="${fixedRuns[$t]} runs"; else how="${seconds}s"; fi
  echo "== $t: $how from $(find "$here/fuzz/corpus/$t" -type f 2>/dev/null | wc -l) seeds"
  if [ "$status" != 0 ] || grep -qE 'ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:' "$log"; then
    failed+=("$t")
    echo "FAILED: $t (exit $status); the log is $log"
    grep -E -A40 'ERROR:|runtime error:|==[0-9]+== ' "$log" | head -80 || tail -40 "$log"
  else
    grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "$log" | tail -2 || true
  fi
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz targets that failed: ${failed[*]}"
  exit 1
fi
[ "$fixed" = 1 ] && { rmdir "$fixedScratch" 2>/dev/null || true; }
if [ "$fixed" = 1 ]; then
  echo "all ${#targets[@]} fuzz targets ran clean for their fixed runs"
else
  echo "all ${#targets[@]} fuzz targets ran clean for ${seconds}s each"
fi
