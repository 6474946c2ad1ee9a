#!/usr/bin/env bash
# Sets up, builds, and runs every test (C++ unit tests and Ruby tests through ctest).
# With --sanitize the same runs in a separate build under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
cmake_args=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-sanitize
  cmake_args=(-DLUMIVANE_SANITIZE=ON)
fi
scripts/setup.sh --tests "$build_dir" "${cmake_args[@]}"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300
