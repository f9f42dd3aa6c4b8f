#!/usr/bin/env bash
# Installs what is missing and builds the program, its tests and benchmarks into build/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" --parallel "${TOLV_JOBS:-$(nproc)}"
