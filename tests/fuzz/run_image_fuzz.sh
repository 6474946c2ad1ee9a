#!/usr/bin/env bash
# Builds the image decoder fuzz target with clang and libFuzzer and runs it for a bounded
# time on a seed corpus of one small file per format. Fails on a crash, a leak or a hang.
# Usage: tests/fuzz/run_image_fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target image_fuzz

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus"
# New inputs and crash reports go to the scratch folder, never into the source tree.
TMPDIR="$scratch" build-fuzz/tests/fuzz/image_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" -print_final_stats=1 "$scratch/corpus" tests/fuzz/image_seeds
