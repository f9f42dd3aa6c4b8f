#!/usr/bin/env bash
# Fails when a build log holds a compiler warning that points into our own folders (src/, tests/, bench/,
# fuzz/) and lists those warnings; a warning inside the system's headers or in generated files is not ours.
# Our files are named relative to the build, by this clone's path, or by the link the sanitizer build sees
# the clone through (tolv_sanitized_link).
#
#   bash scripts/check-warnings.sh LOG...
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/test-env.sh"
quoted() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g'; }
ours=$(grep -hE "^(($(quoted "$here")|$(quoted "$tolv_sanitized_link"))/)?(src|tests|bench|fuzz)/[^:]+:[0-9]+(:[0-9]+)?: warning:" "$@" | sort -u)
if [ -n "$ours" ]; then
  echo "warnings in our own files ($(printf '%s\n' "$ours" | wc -l)):"
  printf '%s\n' "$ours"
  exit 1
fi
