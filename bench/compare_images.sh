#!/usr/bin/env bash
# The image methods side by side with ImageMagick (convert) and libvips (vips) on one
# 4096 x 4096 texture: each tool reads the PNG, does the work and writes a PNG. Prints the
# best of three wall times per tool and Lumivane's time as a share of each other tool's.
# Usage: bench/compare_images.sh   (installs imagemagick and libvips-tools when missing)
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v convert >/dev/null || missing+=(imagemagick)
command -v vips >/dev/null || missing+=(libvips-tools)
scripts/install_packages.sh "${missing[@]}"

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_BENCH=ON -DLUMIVANE_TESTS=OFF >/dev/null
cmake --build build-bench --target bench_images >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LUMIVANE_BENCH_DIR="$work"
# Lumivane first: it also writes the texture the other tools read.
build-bench/bench/bench_images --benchmark_format=csv 2>/dev/null | grep '^"' > "$work/lumivane.csv"
in="$work/texture.png"
ones="$(printf '1 %.0s' {1..5})"
box_list="$(printf '1,%.0s' {1..24})1"
printf '5 5 25 0\n%s\n%s\n%s\n%s\n%s\n' "$ones" "$ones" "$ones" "$ones" "$ones" > "$work/box.mat"

vips_trim_box() { vips find_trim "$in" --background "255 255 255" --threshold 0 | tr '\n' ' '; }
vips_make_alpha_trim() {
  read -r left top width height <<<"$(vips_trim_box)"
  vips extract_area "$in" "$work/crop.v" "$left" "$top" "$width" "$height"
  vips relational_const "$work/crop.v" "$work/differs.v" noteq "255 255 255"
  vips bandbool "$work/differs.v" "$work/mask.v" or
  vips bandjoin "$work/crop.v $work/mask.v" "$work/v_alpha.png"
}
vips_trim_image() {
  read -r left top width height <<<"$(vips_trim_box)"
  vips extract_area "$in" "$work/v_trimmed.png" "$left" "$top" "$width" "$height"
}

im_make_alpha_trim() { convert "$in" -transparent white -trim +repage "$work/im_alpha.png"; }
im_trim_image() { convert "$in" -trim +repage "$work/im_trimmed.png"; }
im_get_image_size() { convert "$in" -format "%w %h %@" info:; }
im_kernel_5x5() { convert "$in" -define convolve:scale='!' -morphology Convolve "5x5:$box_list" "$work/im_kernel.png"; }
im_brightness_contrast() { convert "$in" -brightness-contrast 10x20 "$work/im_tone.png"; }
vips_get_image_size() { vips_trim_box; }
vips_kernel_5x5() { vips conv "$in" "$work/v_kernel.png" "$work/box.mat" --precision integer; }
vips_brightness_contrast() { vips linear "$in" "$work/v_tone.png" "1.2 1.2 1.2" " -15.6 -15.6 -15.6" --uchar; }

best_ms() {
  local best=""
  for _ in 1 2 3; do
    local start end took
    start=$(date +%s%N)
    "$@" >/dev/null || { echo "bench: $1 failed" >&2; exit 1; }
    end=$(date +%s%N)
    took=$(((end - start) / 1000000))
    if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
  done
  echo "$best"
}

printf '%-24s %10s %10s %10s %12s %12s\n' operation lumivane convert vips "lv/convert" "lv/vips"
for row in "make_alpha_with_trim make_alpha_trim" "trim_image_png trim_image" "get_image_size_png get_image_size" \
           "kernel_5x5 kernel_5x5" "brightness_contrast_png brightness_contrast"; do
  read -r ours theirs <<<"$row"
  lv=$(awk -F, -v name="\"$ours/iterations:3/real_time\"" '$1 == name { printf "%d", $3 }' "$work/lumivane.csv")
  im=$(best_ms "im_$theirs")
  vp=$(best_ms "vips_$theirs")
  awk -v op="$theirs" -v lv="$lv" -v im="$im" -v vp="$vp" \
    'BEGIN { printf "%-24s %8d ms %7d ms %7d ms %12.2f %12.2f\n", op, lv, im, vp, lv / im, lv / vp }'
done
