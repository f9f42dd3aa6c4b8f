#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests headless); fails too when the build
# warned about one of our own files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
. "$here/scripts/test-env.sh"
status=0
tolv_ctest "$here/build" || status=$?
bash "$here/scripts/check-warnings.sh" "$here/build/build.log" || status=1
exit $status
