#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (window tests headless); fails too when the build
# warned about one of our own files, or when two files of one batch of the batched build define the same
# file-local name.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bash "$here/scripts/build.sh"
. "$here/scripts/test-env.sh"
status=0
python3 "$here/scripts/check-unity-batches.py" "$here/build" || status=1
tolv_ctest "$here/build" || status=$?
bash "$here/scripts/check-warnings.sh" "$here/build/build.log" || status=1
exit $status
