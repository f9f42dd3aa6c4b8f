#!/usr/bin/env bash
# Installs what is missing and builds the program, its tests and benchmarks into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
# -g1: line tables for a backtrace, without the full debug information that costs a quarter of the build
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
# the log lets the test command refuse warnings in our own files
cmake --build "$here/build" --parallel "${TOLV_JOBS:-$(nproc)}" 2>&1 | tee "$here/build/build.log"
