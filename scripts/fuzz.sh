#!/usr/bin/env bash
# Builds every fuzz target (fuzz/*.cpp) with clang, libFuzzer and the address and undefined-behaviour
# sanitizers into build-asan/ (the sanitizer suite's build), then runs each for SECONDS (default 25) from
# its seed corpus fuzz/corpus/<target>/. The corpus is copied to a scratch folder first, so the repository
# stays as it is. Fails on any crash, sanitizer report, leak, timeout or memory blow-up; the input that
# did it is kept in build-asan/findings/. The targets run side by side, as many at once as TOLV_JOBS (default: every core).
#
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-25}"
bash "$here/scripts/install-deps.sh"
. "$here/scripts/test-env.sh"

targets=()
for src in "$here"/fuzz/*.cpp; do targets+=("$(basename "$src" .cpp)"); done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in fuzz/"; exit 1; }

build="$here/build-asan"
tolv_configure_sanitized "$here" "$build"
cmake --build "$build" --parallel "$tolv_jobs" --target "${targets[@]}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings="$build/findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

# One target's run; its log and exit status go to findings/, so that several can run at once.
fuzz_one() {
  local t=$1 corpus="$scratch/$1" log="$findings/$1.log" status=0
  mkdir -p "$corpus"
  [ -d "$here/fuzz/corpus/$t" ] && cp -R "$here/fuzz/corpus/$t/." "$corpus/"
  (cd "$scratch" && "$build/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/$t-" -print_final_stats=1 "$corpus") >"$log" 2>&1 || status=$?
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
  echo "== $t: ${seconds}s from $(find "$here/fuzz/corpus/$t" -type f 2>/dev/null | wc -l) seeds"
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
echo "all ${#targets[@]} fuzz targets ran clean for ${seconds}s each"
