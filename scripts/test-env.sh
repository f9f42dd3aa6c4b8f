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
