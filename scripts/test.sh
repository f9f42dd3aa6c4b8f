#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests headless).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
. "$here/scripts/test-env.sh"
tolv_ctest "$here/build"
