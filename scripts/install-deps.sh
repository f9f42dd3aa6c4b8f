#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; does nothing when all are present.
# clang with libFuzzer (libclang-rt-dev) builds the fuzz targets; llvm brings the symbolizer for the
# sanitizers' reports; python3 runs the check of the batched build. libcups tells whether the print system
# took a print; the print tests start a scheduler of their own with a queue (cups, cups-client,
# printer-driver-cups-pdf). dosfstools and fusefat let the geoid test mount a FAT image of its own, as a USB
# stick is.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-translations-l10n qt6-qpa-plugins
  libcups2-dev cups cups-client printer-driver-cups-pdf
  libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
  geographiclib-tools proj-bin poppler-utils gdal-bin libxml2-utils
  clang libclang-rt-dev llvm
  dosfstools fusefat
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
