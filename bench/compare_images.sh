#!/usr/bin/env bash
# The image work a plug-in reaches, beside libvips on one thread doing the same operation in
# its plain form. Ours is what a plug-in runs: a Ruby call of the extension, or the filter
# editor driven through its dialog by a user-agent script (bench/plugin_job.rb); the peer is
# libvips' C API (bench/vips_job.c) with VIPS_CONCURRENCY=1. Each job runs in a process of
# its own on a photo-like RGBA picture with grain and a white margin (made by
# bench_vips_job photo), the outputs are compared pixel for pixel (trims, alpha, merge and
# tiles exact, filters within one level), and each side's figures are its processor time
# (user + system) and its added peak memory (peak resident size less that of an idle
# process: a Ruby that only loads the extension, a libvips that starts and stops), medians
# of rounds that alternate ours and the peer's. Ratios are ours / libvips. The machine's
# load is printed before and after: on a shared machine processor time is the steadier figure.
# Usage: bench/compare_images.sh [sides...]   (default 4096 8192; RUNS=3,
#        JOBS="<job names of the list below, default all>",
#        BUILD_DIR=<build folder for the extension and the peer, default build-bench>,
#        BUILD_JOBS=<parallel compile jobs, default all processors>)
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
for p in libvips-dev libvips-tools libbenchmark-dev time; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
scripts/install_packages.sh "${missing[@]}"
build=${BUILD_DIR:-build-bench}
scripts/setup.sh "$build" -DLUMIVANE_BENCH=ON > /dev/null

vips=$build/bench/bench_vips_job
runs=${RUNS:-3}
sides=("$@")
((${#sides[@]})) || sides=(4096 8192)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Ours runs with folders of its own, so no run touches the real home or another's files.
mkdir -p "$work/home" "$work/tmp" "$work/vips_tmp"
ours_env=(env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DOCUMENTS_DIR="$work/home"
  TMPDIR="$work/tmp")
ours_tmp="$work/tmp/lumivane-$(id -u)"

# "peak-KiB processor-seconds" of one whole run of the command; its output goes to $work/said.
measure() {
  /usr/bin/time -f '%M %U %S' -o "$work/time" "$@" > "$work/said" 2> "$work/errors" ||
    { echo "bench: $* failed:" >&2; cat "$work/errors" >&2; exit 1; }
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours() { measure "${ours_env[@]}" ruby bench/plugin_job.rb "$build/ext" "$@"; }
peer() { VIPS_CONCURRENCY=1 measure "$vips" "$@"; }
# Fails the whole run when two outputs differ by more than the levels given.
same() {
  "$vips" compare "$1" "$2" "$3" > "$work/compared" || { echo "bench: $job: $(cat "$work/compared")" >&2; exit 1; }
  cut -d: -f1 "$work/compared"
}

# The jobs: "name|label" in table order. Each side's command takes the side's inputs from
# $in (photo.png, photo.tif, colour.jpg) and writes into $out.
jobs=("trim_image|trim_image"
  "make_alpha_trim|make_alpha with trim"
  "make_tileable|make_tileable (five pictures)"
  "merge_alpha_image|merge_alpha_image (JPEG colour, PNG alpha)"
  "trim_tiff|trim_image on an LZW TIFF"
  "get_image_size|get_image_size on an LZW TIFF"
  "gaussian_5x5|filter editor: \"Gaussian 5x5\", Save"
  "brightness_contrast|filter editor: brightness 60 / contrast 70, Save")
for name in ${JOBS:-}; do
  printf '%s\n' "${jobs[@]}" | grep -q "^$name|" || { echo "bench: no job named $name" >&2; exit 1; }
done
run_ours() {
  case $1 in
    trim_tiff) ours trim_image "$in/photo.tif" "$out/ours.png" ;;
    get_image_size) ours get_image_size "$in/photo.tif" ;;
    merge_alpha_image) ours merge_alpha_image "$in/colour.jpg" "$in/photo.png" "$out/ours.png" ;;
    *) ours "$1" "$in/photo.png" "$out/ours.png" ;;
  esac
}
run_peer() {
  case $1 in
    trim_tiff) peer trim_image "$in/photo.tif" "$out/peer.png" ;;
    get_image_size) peer get_image_size "$in/photo.tif" ;;
    merge_alpha_image) peer merge_alpha_image "$in/colour.jpg" "$in/photo.png" "$out/peer.png" ;;
    make_tileable)
      peer make_tileable "$in/photo.png" "$work"/vips_tmp/{diagonal,linear_mask,linear_merge1,linear_merge2}.png "$out/peer.png" ;;
    *) peer "$1" "$in/photo.png" "$out/peer.png" ;;
  esac
}
# The first round's outputs, side by side: "same" or the run stops.
check_outputs() {
  case $1 in
    get_image_size)
      cmp -s "$out/ours.said" "$out/peer.said" || { echo "bench: boxes differ: $(cat "$out/ours.said" "$out/peer.said")" >&2; exit 1; }
      echo same ;;
    make_tileable)
      for picture in diagonal linear_mask linear_merge1 linear_merge2; do
        same "$ours_tmp/$picture.png" "$work/vips_tmp/$picture.png" 0 > /dev/null
      done
      same "$out/ours.png" "$out/peer.png" 0 ;;
    gaussian_5x5 | brightness_contrast) same "$out/ours.png" "$out/peer.png" 1 ;;
    *) same "$out/ours.png" "$out/peer.png" 0 ;;
  esac
}

echo "machine: $(nproc) processors shared with other work, $(uname -r); $runs rounds; commit $(git rev-parse --short HEAD)"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
: > "$work/idle_ours" ; : > "$work/idle_peer"
for ((run = 0; run < runs; ++run)); do
  ours idle >> "$work/idle_ours"
  peer idle >> "$work/idle_peer"
done
idle_ours=$(cut -d' ' -f1 "$work/idle_ours" | median)
idle_peer=$(cut -d' ' -f1 "$work/idle_peer" | median)
: > "$work/rows"
for side in "${sides[@]}"; do
  in="$work/in_$side" out="$work/out"
  mkdir -p "$in" "$out"
  "$vips" photo "$side" 1 "$in/photo.png"
  "$vips" photo "$side" 1 "$in/photo.tif"
  "$vips" photo "$side" 2 "$in/colour.jpg"
  for entry in "${jobs[@]}"; do
    job=${entry%%|*}
    [[ -z ${JOBS:-} || " $JOBS " == *" $job "* ]] || continue
    : > "$work/ours" ; : > "$work/peer"
    for ((run = 0; run < runs; ++run)); do
      run_ours "$job" >> "$work/ours"
      cp "$work/said" "$out/ours.said"
      run_peer "$job" >> "$work/peer"
      cp "$work/said" "$out/peer.said"
      ((run)) || outputs=$(check_outputs "$job")
    done
    printf '%s|%s|%s|%s|%s|%s|%s\n' "${entry#*|}" "$side" \
      "$(cut -d' ' -f2 "$work/ours" | median)" "$(cut -d' ' -f2 "$work/peer" | median)" \
      "$(cut -d' ' -f1 "$work/ours" | median)" "$(cut -d' ' -f1 "$work/peer" | median)" "$outputs" >> "$work/rows"
    echo "bench: $job at $side done, outputs $outputs" >&2
    rm -f "$out"/*.png "$ours_tmp"/*.png "$work"/vips_tmp/*.png
  done
  rm -rf "$in"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Medians of $runs rounds; processor seconds (user + system) and added peak MiB (peak less the idle"
awk -v a="$idle_ours" -v b="$idle_peer" 'BEGIN { printf "process: Ruby with the extension %.0f MiB, libvips %.0f MiB), ours / libvips on one thread\n", a / 1024, b / 1024 }'
echo
echo "| job | side | time ours / libvips | memory ours / libvips | outputs |"
echo "|---|---|---|---|---|"
while IFS='|' read -r label side c_ours c_peer m_ours m_peer outputs; do
  awk -v j="$label" -v s="$side" -v a="$c_ours" -v b="$c_peer" -v c="$m_ours" -v d="$m_peer" -v io="$idle_ours" \
      -v ip="$idle_peer" -v o="$outputs" 'BEGIN {
    mo = (c - io) / 1024; mp = (d - ip) / 1024; if (mo < 0) mo = 0; if (mp < 0) mp = 0
    printf "| %s | %s | %.2fx (%.2f s / %.2f s) | %s (%.0f MiB / %.0f MiB) | %s |\n", j, s, a / b, a, b,
           (mp > 0 ? sprintf("%.2fx", mo / mp) : "-"), mo, mp, o }'
done < "$work/rows"
