#!/usr/bin/env bash
# Builds every test with the address and undefined-behaviour sanitizers into build-asan/ (the build the fuzz
# targets share) and runs the whole suite headless: a memory error, undefined behaviour or a leak fails it,
# and so do a warning in our own files and a file-local name that two files of one batch define.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
. "$here/scripts/test-env.sh"
tolv_configure_sanitized "$here" "$here/build-asan"
# only what the suite runs: the test executables (they bring the geoid stand-in along), not the program
cmake --build "$here/build-asan" --parallel "$tolv_jobs" \
  --target test_runtime test_platform test_core test_batch test_tools test_ui 2>&1 | tee "$here/build-asan/build-tests.log"
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
status=0
python3 "$here/scripts/check-unity-batches.py" "$here/build-asan" || status=1
tolv_ctest "$here/build-asan" || status=$?
bash "$here/scripts/check-warnings.sh" "$here/build-asan/build-tests.log" || status=1
exit $status
