#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time
# on its seed corpus. Fails when any target found a crash, a leak, a hang or a broken
# round trip; the input that did it is kept in build-fuzz/fuzz-artifacts.
# Usage: tests/fuzz/run_fuzz.sh [seconds per target] [target ...]   (default: 60, all)
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds="${1:-60}"
shift || true

# Target and the seed files or folders it starts from.
declare -A seeds=(
  [dcl_fuzz]="tests/fixtures/dcl/appl/ab/dcl tests/fixtures/dcl/appl/comm/dcl"
  [dcl_compile_fuzz]="tests/fixtures/dcl/appl/ab/dcl tests/fixtures/compile/complete/appl/ab/dcl examples/sample_plugin/appl/sample/dcl"
  [image_fuzz]="tests/fuzz/image_seeds"
  [csv_fuzz]="tests/fuzz/csv_seeds tests/fixtures/files/windows_app/German.CSV"
  [ini_fuzz]="tests/fuzz/ini_seeds"
  [registry_fuzz]="tests/fuzz/registry_seeds"
  [language_fuzz]="tests/fixtures/files/windows_app/German.CSV"
  [user_script_fuzz]="tests/fuzz/user_script_seeds examples/sample_plugin/user.script"
  [menu_fuzz]="tests/fixtures/dialogs/appl/ab/dcl/ab_colors.mnu tests/fixtures/dialogs/appl/ab/dcl/ab_lights.mnu"
)
all=(dcl_fuzz dcl_compile_fuzz image_fuzz csv_fuzz ini_fuzz registry_fuzz language_fuzz user_script_fuzz menu_fuzz)
targets=("${@:-${all[@]}}")
for target in "${targets[@]}"; do
  [[ -v "seeds[$target]" ]] || { echo "unknown fuzz target: $target (targets: ${all[*]})" >&2; exit 2; }
done

CC=clang-16 CXX=clang++-16 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLUMIVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

# Several targets write a file each run: on a memory file system they run many times faster.
scratch="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
artifacts="$PWD/build-fuzz/fuzz-artifacts"
mkdir -p "$artifacts"
failed=()
for target in "${targets[@]}"; do
  # The corpus grows in the scratch folder, never in the source tree.
  corpus="$scratch/$target"
  mkdir -p "$corpus" "$scratch/home"
  for seed in ${seeds[$target]}; do
    if [[ -d "$seed" ]]; then cp -r "$seed"/. "$corpus"; else cp "$seed" "$corpus"; fi
  done
  echo "== $target for ${seconds}s"
  HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" TMPDIR="$scratch" \
    "build-fuzz/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$artifacts/$target-" -print_final_stats=1 "$corpus" || failed+=("$target")
done
if ((${#failed[@]})); then
  echo "fuzz targets that failed: ${failed[*]} (inputs in $artifacts)" >&2
  exit 1
fi
