#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests headless).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
# the program's own folders (settings, data, lock) go to a scratch home, not the user's
export XDG_CONFIG_HOME="$here/build/test-home/config" XDG_DATA_HOME="$here/build/test-home/data" \
       XDG_RUNTIME_DIR="$here/build/test-home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ctest --test-dir "$here/build" --output-on-failure --parallel "$(nproc)"
