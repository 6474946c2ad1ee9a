#!/usr/bin/env bash
# Builds the DCL fuzz targets (the front end, and the whole compile with layout) with clang
# and libFuzzer and runs each for a bounded time on a seed corpus of the DCL fixtures.
# Fails on a crash, a leak or a hang.
# Usage: tests/fuzz/run_dcl_fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target dcl_fuzz dcl_compile_fuzz

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/corpus" "$scratch/home"
# New inputs and crash reports go to the scratch folder, never into the source tree.
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TMPDIR="$scratch" \
  build-fuzz/tests/fuzz/dcl_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" -print_final_stats=1 \
  "$scratch/corpus" tests/fixtures/dcl/appl/ab/dcl tests/fixtures/dcl/appl/comm/dcl
mkdir -p "$scratch/compile_corpus"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TMPDIR="$scratch" \
  build-fuzz/tests/fuzz/dcl_compile_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$scratch/" -print_final_stats=1 \
  "$scratch/compile_corpus" tests/fixtures/dcl/appl/ab/dcl tests/fixtures/compile/complete/appl/ab/dcl \
  examples/sample_plugin/appl/sample/dcl
