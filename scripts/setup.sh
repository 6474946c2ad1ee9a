#!/usr/bin/env bash
# Installs the Debian packages Lumivane needs that are missing, then configures and builds.
# Without --tests only the extension is built, from the packages it needs at run time and to
# compile; with --tests also the test programs, with the test, benchmark and fuzz tools.
# Usage: scripts/setup.sh [--tests] [build-dir] [extra cmake arguments...]
#        (BUILD_JOBS=<parallel compile jobs>, default all processors)
set -euo pipefail
cd "$(dirname "$0")/.."

with_tests=OFF
if [ "${1:-}" = "--tests" ]; then
  with_tests=ON
  shift
fi

packages=(build-essential cmake ninja-build pkg-config ruby ruby-dev bison
  libpng-dev libjpeg62-turbo-dev libtiff-dev libgif-dev libopenjp2-7-dev zlib1g-dev libisal-dev
  libcurl4-openssl-dev uuid-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-dejavu-core
  libsdl2-dev libx11-dev libwayland-dev)
# The signature check's rbs and typeprof are gems that Debian's Ruby 3.1 ships with it
# (libruby3.1, which ruby brings); Debian 12 has no ruby-rbs or ruby-typeprof package.
if [ "$with_tests" = ON ]; then
  packages+=(ruby-minitest libgtest-dev libgmock-dev libbenchmark-dev clang-16 libclang-rt-16-dev xvfb xdotool x11-utils x11-xkb-utils xclip openbox weston x11-apps imagemagick)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
scripts/install_packages.sh "${missing[@]}"

build_dir="${1:-build}"
shift || true
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_WERROR=ON \
  -DLUMIVANE_TESTS="$with_tests" "$@" >/dev/null
cmake --build "$build_dir" --parallel "${BUILD_JOBS:-$(nproc)}"
