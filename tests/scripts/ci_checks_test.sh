#!/usr/bin/env bash
# The CI checks themselves: the warnings check sees a warning of ours however the build named the file
# (the sanitizer build names it through its link), and the sanitizer build's link is made only where the
# place is free or holds a link of this user's. Closes with "N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/test-env.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
passed=0 failed=0
check() {  # check NAME EXPECTED-STATUS COMMAND...
  local name=$1 expected=$2 status=0
  shift 2
  "$@" >"$scratch/out" 2>&1 || status=$?
  if [ "$status" = "$expected" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name (exit $status, expected $expected)"
    sed 's/^/  /' "$scratch/out"
  fi
}

# The warnings check, on lines as gcc and clang print them.
warns() { printf '%s\n' "$1" >"$scratch/build.log"; bash "$here/scripts/check-warnings.sh" "$scratch/build.log"; }
while IFS='|' read -r expected line; do
  check "warnings: $line" "$expected" warns "$line"
done <<TABLE
1|$tolv_sanitized_link/src/core/grid.cpp:12:5: warning: unused variable 'x' [-Wunused-variable]
1|$tolv_sanitized_link/fuzz/fuzz_mapRecord.cpp:3:1: warning: planted [-Wplanted]
1|$here/tests/ui/frmG_test.cpp:40:9: warning: comparison of integers of different signs [-Wsign-compare]
1|src/runtime/sjis.cpp:7: warning: planted
0|/usr/include/c++/12/bits/stl_vector.h:10:3: warning: not ours
0|${tolv_sanitized_link}-other/src/core/grid.cpp:12:5: warning: another folder's
0|$tolv_sanitized_link/build-asan/tolv_ui_autogen/mocs_compilation.cpp:1:1: warning: generated
0|$tolv_sanitized_link/src/core/grid.cpp:12:5: note: a note is no warning
TABLE

# The link of the sanitizer build, at a place of the test's own.
tolv_sanitized_link="$scratch/link"
source_a="$scratch/clone-a" source_b="$scratch/clone-b"
mkdir -p "$source_a" "$source_b"
linked_to() { [ -L "$tolv_sanitized_link" ] && [ "$(readlink "$tolv_sanitized_link")" = "$1" ]; }
check "link: made where nothing is" 0 tolv_link_sanitized_source "$source_a"
check "link: leads to the clone" 0 linked_to "$source_a"
check "link: this user's link is moved to another clone" 0 tolv_link_sanitized_source "$source_b"
check "link: leads to the other clone" 0 linked_to "$source_b"
rm "$tolv_sanitized_link"
mkdir -p "$tolv_sanitized_link/src"
check "link: a folder at the place is refused" 1 tolv_link_sanitized_source "$source_a"
cp "$scratch/out" "$scratch/said"
check "link: nothing was made inside the folder" 0 test "$(ls -A "$tolv_sanitized_link")" = src
check "link: the refusal says what stands there" 0 grep -q "not a link" "$scratch/said"
rm -rf "$tolv_sanitized_link"
echo data >"$tolv_sanitized_link"
check "link: a file at the place is refused" 1 tolv_link_sanitized_source "$source_a"
check "link: the file stays" 0 grep -qx data "$tolv_sanitized_link"
rm -f "$tolv_sanitized_link"
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
  ln -s "$source_b" "$tolv_sanitized_link"
  chown -h nobody "$tolv_sanitized_link"
  check "link: another user's link is refused" 1 tolv_link_sanitized_source "$source_a"
  cp "$scratch/out" "$scratch/said"
  check "link: another user's link still leads where it did" 0 linked_to "$source_b"
  check "link: the refusal names the owner" 0 grep -q "another user" "$scratch/said"
else
  echo "skipped: another user's link (needs root and the user nobody)"
fi

echo "ci checks: $passed passed, $failed failed"
[ "$failed" = 0 ]
