#!/usr/bin/env bash
# The image jobs of bench_image_job beside libvips doing the same work through its C API
# (bench_vips_job), on 4096 and 8192 textures. Fair by construction: one process per job,
# whole-process wall time and peak memory (GNU time), every tool writing PNG at zlib
# level 2 with the "up" filter, every tool on one processor (taskset, and one libvips
# thread), runs of the tools interleaved, medians of RUNS runs. A second table shows
# libvips on all processors, for information. The machine's load is printed before and
# after: other work on the machine makes every figure slower. The texture methods follow
# in a table of their own, beside ImageMagick as well.
# Usage: bench/compare_images.sh [sides...]   (default 4096 8192; RUNS=5, CPU=<processor>,
#        BUILD_DIR=<a configured build folder to add the bench targets to>)
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
pkg-config --exists vips || missing+=(libvips-dev)
[ -x /usr/bin/time ] || missing+=(time)
[ -x /usr/bin/convert-im6.q16 ] || missing+=(imagemagick)
scripts/install_packages.sh "${missing[@]}"

build=${BUILD_DIR:-build-bench}
[ -f "$build/CMakeCache.txt" ] ||
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVANE_TESTS=OFF >/dev/null
cmake -S . -B "$build" -DLUMIVANE_BENCH=ON >/dev/null
cmake --build "$build" --target bench_image_job bench_vips_job >/dev/null
ours=$build/bench/bench_image_job
vips=$build/bench/bench_vips_job

runs=${RUNS:-5}
cpu=${CPU:-$(($(nproc) - 1))}
sides=("$@")
((${#sides[@]})) || sides=(4096 8192)
jobs=(make_alpha_trim trim_image get_image_size kernel_5x5 brightness_contrast)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "wall-seconds peak-KiB processor-seconds" of one whole run of the command. On a busy
# machine the processor seconds (user + system) are the steadier figure.
measure() {
  /usr/bin/time -f '%e %M %U %S' -o "$work/time" "$@" >/dev/null || { echo "bench: $* failed" >&2; exit 1; }
  awk '{ printf "%s %s %.2f\n", $1, $2, $3 + $4 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "machine: $(nproc) processors, $(uname -r); tools pinned to processor $cpu; $runs runs each"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for side in "${sides[@]}"; do
  in="$work/texture_$side.png"
  "$ours" texture "$side" "$in"
  : > "$work/rows_$side"
  for job in "${jobs[@]}"; do
    : > "$work/ours" ; : > "$work/vips1" ; : > "$work/vipsn"
    for ((run = 0; run < runs; ++run)); do
      measure taskset -c "$cpu" "$ours" "$job" "$in" "$work/ours.png" >> "$work/ours"
      VIPS_CONCURRENCY=1 measure taskset -c "$cpu" "$vips" "$job" "$in" "$work/vips.png" >> "$work/vips1"
      measure "$vips" "$job" "$in" "$work/vipsn.png" >> "$work/vipsn"
    done
    printf '%s %s %s %s %s %s %s %s %s\n' "$job" \
      "$(cut -d' ' -f1 "$work/ours" | median)" "$(cut -d' ' -f1 "$work/vips1" | median)" \
      "$(cut -d' ' -f2 "$work/ours" | median)" "$(cut -d' ' -f2 "$work/vips1" | median)" \
      "$(cut -d' ' -f1 "$work/vipsn" | median)" "$(cut -d' ' -f2 "$work/vipsn" | median)" \
      "$(cut -d' ' -f3 "$work/ours" | median)" "$(cut -d' ' -f3 "$work/vips1" | median)" >> "$work/rows_$side"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"

echo
echo "One processor each (medians): wall seconds, processor seconds, peak MiB, ours / libvips"
printf '| %-20s | %5s | %7s | %7s | %5s | %7s | %7s | %5s | %8s | %8s | %5s |\n' job side \
  "ours s" "vips s" ratio "ours cpu" "vips cpu" ratio "ours MiB" "vips MiB" ratio
for side in "${sides[@]}"; do
  while read -r job t_ours t_vips m_ours m_vips _ _ c_ours c_vips; do
    awk -v j="$job" -v s="$side" -v a="$t_ours" -v b="$t_vips" -v c="$m_ours" -v d="$m_vips" -v e="$c_ours" -v f="$c_vips" 'BEGIN {
      printf "| %-20s | %5s | %7.2f | %7.2f | %5.2f | %8.2f | %8.2f | %5.2f | %8.0f | %8.0f | %5.2f |\n",
             j, s, a, b, a / b, e, f, e / f, c / 1024, d / 1024, c / d }'
  done < "$work/rows_$side"
done

echo
echo "For information, libvips on all processors (medians): seconds, peak MiB"
printf '| %-20s | %5s | %9s | %9s | %9s |\n' job side "ours 1 cpu" "vips all" "vips MiB"
for side in "${sides[@]}"; do
  while read -r job t_ours _ _ _ t_all m_all _ _; do
    awk -v j="$job" -v s="$side" -v a="$t_ours" -v b="$t_all" -v c="$m_all" 'BEGIN {
      printf "| %-20s | %5s | %9.2f | %9.2f | %9.0f |\n", j, s, a, b, c / 1024 }'
  done < "$work/rows_$side"
done

# The texture methods on a 4096 texture beside ImageMagick and libvips doing the closest
# work each has: the half shift blended through a mask (ImageMagick: a radial gradient as
# the mask of one composite; libvips: the linear mask built from coordinates), and the
# lightness of the columns fitted and flattened (ImageMagick: the HSL round trip with the
# column means; libvips: the same through Lab, which it has in place of HSL). One
# processor and one thread each.
texture_side=4096
in="$work/texture_$texture_side.png"
[ -f "$in" ] || "$ours" texture "$texture_side" "$in"
half=$((texture_side / 2))
png_options=(-define png:compression-level=2 -define png:compression-filter=2)
magick_job() {
  case $1 in
    make_tileable)
      /usr/bin/convert-im6.q16 "$2" \( +clone -roll "+$half+$half" \) \( -size "${texture_side}x${texture_side}" radial-gradient:white-black \) \
        -composite "${png_options[@]}" "$3" ;;
    adjust_illumination)
      /usr/bin/convert-im6.q16 "$2" -colorspace HSL \( +clone -channel B -separate -scale "${texture_side}x1!" \) +delete \
        -colorspace sRGB "${png_options[@]}" "$3" ;;
  esac
}
echo
echo "Texture methods, $texture_side x $texture_side, one processor each (medians): wall seconds, peak MiB, ratio ours / tool"
printf '| %-20s | %7s | %7s | %5s | %7s | %5s | %8s | %8s | %8s |\n' job "ours s" "vips s" ratio "magick s" ratio \
  "ours MiB" "vips MiB" "magick MiB"
for job in make_tileable adjust_illumination; do
  : > "$work/ours" ; : > "$work/vips1" ; : > "$work/magick"
  for ((run = 0; run < runs; ++run)); do
    measure taskset -c "$cpu" "$ours" "$job" "$in" "$work/ours.png" >> "$work/ours"
    VIPS_CONCURRENCY=1 measure taskset -c "$cpu" "$vips" "$job" "$in" "$work/vips.png" >> "$work/vips1"
    MAGICK_THREAD_LIMIT=1 measure taskset -c "$cpu" bash -c "$(declare -f magick_job); $(declare -p png_options half texture_side); magick_job $job '$in' '$work/magick.png'" >> "$work/magick"
  done
  awk -v j="$job" -v a="$(cut -d' ' -f1 "$work/ours" | median)" -v b="$(cut -d' ' -f1 "$work/vips1" | median)" \
      -v c="$(cut -d' ' -f1 "$work/magick" | median)" -v d="$(cut -d' ' -f2 "$work/ours" | median)" \
      -v e="$(cut -d' ' -f2 "$work/vips1" | median)" -v f="$(cut -d' ' -f2 "$work/magick" | median)" 'BEGIN {
    printf "| %-20s | %7.2f | %7.2f | %5.2f | %7.2f | %5.2f | %8.0f | %8.0f | %8.0f |\n", j, a, b, a / b, c, a / c, d / 1024, e / 1024, f / 1024 }'
done
