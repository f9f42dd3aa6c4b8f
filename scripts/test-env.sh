# Sourced by the test scripts: the headless environment every test run shares.
#   tolv_test_env BUILD_DIR   window tests offscreen; the program's settings, data and lock folders in a
#                             scratch home inside BUILD_DIR, never the user's
#   tolv_ctest BUILD_DIR      runs the whole suite of BUILD_DIR in that environment
# TOLV_JOBS caps the parallel build and test jobs (default: every core).
tolv_jobs="${TOLV_JOBS:-$(nproc)}"

tolv_test_env() {
  export QT_QPA_PLATFORM=offscreen
  export XDG_CONFIG_HOME="$1/test-home/config" XDG_DATA_HOME="$1/test-home/data" \
         XDG_RUNTIME_DIR="$1/test-home/runtime"
  mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
}

tolv_ctest() {
  tolv_test_env "$1"
  ctest --test-dir "$1" --output-on-failure --parallel "$tolv_jobs"
}

# tolv_configure_sanitized SOURCE_DIR BUILD_DIR: the build the sanitizer suite and the fuzz targets share,
# with clang, the address and undefined-behaviour sanitizers and libFuzzer's coverage. It is made to run
# the checks, never shipped: the libraries compile in batches, and each test executable runs whole, in a
# few parts side by side, not once a test case. -O1 keeps it short; -g1 keeps the line numbers of the
# reports; the assertions stay on. CMake sees the source and build folders through a link of a fixed name
# (tolv_sanitized_link), so that a clone anywhere builds the same binaries (no path of the clone's in
# them) and the fixed fuzz smoke repeats itself. Two clones on one machine must not build it at once.
tolv_sanitized_link=/tmp/tolv-sanitized-source

# tolv_link_sanitized_source SOURCE_DIR: points the link of the fixed name at SOURCE_DIR. The place is shared
# by every user of the machine: anything there that is not a link of this user's (a folder, a file, another
# user's link) is left alone and the build refused, with a message that says what to remove; ln -T never
# makes a link inside a folder that stands there.
tolv_link_sanitized_source() {
  local link=$tolv_sanitized_link
  if [ -L "$link" ]; then
    if [ "$(stat -c %u "$link")" != "$(id -u)" ]; then
      echo "error: $link is a link of another user ($(stat -c %U "$link")); the sanitizer build needs that place: ask them to remove it" >&2
      return 1
    fi
  elif [ -e "$link" ]; then
    echo "error: $link is not a link but $(stat -c %F "$link"); the sanitizer build needs that place for a link: move it away" >&2
    return 1
  fi
  ln -sfnT "$1" "$link" || { echo "error: cannot make the link $link" >&2; return 1; }
  if [ "$(readlink "$link")" != "$1" ]; then
    echo "error: $link does not lead to $1" >&2
    return 1
  fi
}

tolv_configure_sanitized() {
  tolv_link_sanitized_source "$1" || return 1
  local build="$tolv_sanitized_link/$(basename "$2")"
  # a build folder left by the earlier gcc sanitizer build cannot change compiler in place, nor one made
  # through another path change its source folder
  if [ -f "$2/CMakeCache.txt" ] && { ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$2/CMakeCache.txt" ||
       ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$tolv_sanitized_link" "$2/CMakeCache.txt"; }; then
    rm -rf "$2"
  fi
  cmake -S "$tolv_sanitized_link" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -fdebug-compilation-dir=." -DTOLV_SANITIZE=ON -DTOLV_FUZZ=ON -DTOLV_BENCH=OFF \
    -DTOLV_UNITY_LIBS=ON -DTOLV_TEST_PER_CASE=OFF
}
