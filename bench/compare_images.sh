#!/usr/bin/env bash
# The image work a plug-in reaches, beside libvips doing the same operation in its plain
# form. Ours is what a plug-in runs: a Ruby call of the extension, or the filter editor
# driven through its dialog by a user-agent script (bench/plugin_job.rb); the peer is
# libvips' C API (bench/vips_job.c), once on one thread (VIPS_CONCURRENCY=1) and once with
# its default threads. Each job runs in a process of its own on a photo-like RGBA picture
# with grain and a white margin (made by bench_vips_job photo), the outputs are compared
# pixel for pixel (trims, alpha, merge and tiles exact, filters within one level), and each
# side's figures are its wall time, and its processor time (user + system) and peak memory
# (peak resident size), both less those of an idle process (a Ruby that only loads the
# extension, a libvips that starts and stops; the filter editor's memory also less the one
# picture it shows), medians of rounds that alternate ours and
# the peer's two runs. Ratios are ours / libvips. The machine's load is printed before and
# after each side: on a shared machine processor time is the steadier figure. libvips'
# Gaussian with its vector path on is timed beside the exact one, with how far it misses.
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

# "peak-KiB processor-seconds wall-seconds" of one whole run of the command; its output goes
# to $work/said.
measure() {
  /usr/bin/time -f '%M %U %S %e' -o "$work/time" "$@" > "$work/said" 2> "$work/errors" ||
    { echo "bench: $* failed:" >&2; cat "$work/errors" >&2; exit 1; }
  awk '{ printf "%s %.2f %.2f\n", $1, $2 + $3, $4 }' "$work/time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ours() { measure "${ours_env[@]}" ruby bench/plugin_job.rb "$build/ext" "$@"; }
# libvips on one thread, or with its default threads when vips_threads is empty.
vips_threads=1
peer() {
  if [[ -n $vips_threads ]]; then VIPS_CONCURRENCY=$vips_threads measure "$vips" "$@"; else measure env -u VIPS_CONCURRENCY "$vips" "$@"; fi
}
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
idle_ours_cpu=$(cut -d' ' -f2 "$work/idle_ours" | median)
idle_peer_cpu=$(cut -d' ' -f2 "$work/idle_peer" | median)
# "memory processor wall" medians of the rounds in file $1.
medians() { for field in 1 2 3; do cut -d' ' -f$field "$1" | median; done | paste -sd' '; }
: > "$work/rows" ; : > "$work/vectors"
for side in "${sides[@]}"; do
  in="$work/in_$side" out="$work/out"
  mkdir -p "$in" "$out"
  "$vips" photo "$side" 1 "$in/photo.png"
  "$vips" photo "$side" 1 "$in/photo.tif"
  "$vips" photo "$side" 2 "$in/colour.jpg"
  for entry in "${jobs[@]}"; do
    job=${entry%%|*}
    [[ -z ${JOBS:-} || " $JOBS " == *" $job "* ]] || continue
    : > "$work/ours" ; : > "$work/peer" ; : > "$work/peer_threads"
    for ((run = 0; run < runs; ++run)); do
      run_ours "$job" >> "$work/ours"
      cp "$work/said" "$out/ours.said"
      vips_threads=1 run_peer "$job" >> "$work/peer"
      cp "$work/said" "$out/peer.said"
      if ((run == 0)); then
        outputs=$(check_outputs "$job")
        # The file sizes, ours / libvips', for the PNG each side writes.
        [[ -f $out/ours.png ]] && outputs+=", $(stat -c %s "$out/ours.png" "$out/peer.png" | paste -sd' ' |
          awk '{ printf "%.3fx the bytes", $1 / $2 }')"
      fi
      vips_threads='' run_peer "$job" >> "$work/peer_threads"
    done
    # The picture the filter editor shows, in bytes: its memory is measured beyond it. The
    # editor opens on the file's own picture, 4 bytes a pixel with the photo's alpha; a
    # kernel narrows it to 3 later in the same memory, so the peak holds the 4.
    case $job in
      gaussian_5x5 | brightness_contrast) shown=$((side * side * 4)) ;;
      *) shown=0 ;;
    esac
    printf '%s|%s|%s|%s|%s|%s|%s|%s\n' "${entry#*|}" "$side" "$(medians "$work/ours")" "$(medians "$work/peer")" \
      "$(medians "$work/peer_threads")" "$outputs" "$(cut -d' ' -f1-3 /proc/loadavg)" "$shown" >> "$work/rows"
    echo "bench: $job at $side done, outputs $outputs" >&2
    if [[ $job == gaussian_5x5 ]]; then
      # libvips' vector path beside its exact Gaussian: how fast, and how far off.
      : > "$work/vector" ; : > "$work/vector_threads"
      for ((run = 0; run < runs; ++run)); do
        vips_threads=1 peer gaussian_5x5_vector "$in/photo.png" "$out/vector.png" >> "$work/vector"
        vips_threads='' peer gaussian_5x5_vector "$in/photo.png" "$out/vector.png" >> "$work/vector_threads"
      done
      "$vips" compare "$out/peer.png" "$out/vector.png" 255 > "$work/compared"
      printf '%s|%s|%s|%s|%s\n' "$side" "$(medians "$work/peer")" "$(medians "$work/peer_threads")" \
        "$(medians "$work/vector") $(medians "$work/vector_threads")" "$(cut -d: -f2 "$work/compared")" >> "$work/vectors"
    fi
    rm -f "$out"/*.png "$ours_tmp"/*.png "$work"/vips_tmp/*.png
  done
  rm -rf "$in"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "Medians of $runs rounds: wall seconds, and processor seconds (user + system) and peak MiB beyond those of"
awk -v a="$idle_ours" -v b="$idle_peer" -v ac="$idle_ours_cpu" -v bc="$idle_peer_cpu" 'BEGIN {
  printf "the idle process (Ruby with the extension: %.2f s, %.0f MiB; libvips: %.2f s, %.0f MiB). The filter editor'"'"'s\n", ac, a / 1024, bc, b / 1024 }'
echo "memory is counted beyond the one picture it shows (side x side x 4 bytes: the file's, with its alpha). libvips"
echo "on one thread (1) and with its default threads (n); the load is the 1-, 5- and 15-minute average when the job ended."
echo
echo "| job | side | wall ours / (n) | wall s: ours, (1), (n) | processor ours / (1) | processor s: ours, (1), (n) | memory ours / (1) | MiB: ours, (1), (n) | outputs | load |"
echo "|---|---|---|---|---|---|---|---|---|---|"
while IFS='|' read -r label side o p n outputs load shown; do
  awk -v j="$label" -v s="$side" -v o="$o" -v p="$p" -v n="$n" -v io="$idle_ours" -v ip="$idle_peer" \
      -v co="$idle_ours_cpu" -v cp="$idle_peer_cpu" -v shown="$shown" -v out="$outputs" -v load="$load" 'BEGIN {
    split(o, a, " "); split(p, b, " "); split(n, c, " ")
    mo = (a[1] - io) / 1024 - shown / 1048576; mp = (b[1] - ip) / 1024; mn = (c[1] - ip) / 1024
    if (mo < 0) mo = 0; if (mp < 0) mp = 0; if (mn < 0) mn = 0
    po = a[2] - co; pp = b[2] - cp; pn = c[2] - cp
    printf "| %s | %s | %.2fx | %.2f, %.2f, %.2f | %.2fx | %.2f, %.2f, %.2f | %s | %.0f, %.0f, %.0f | %s | %s |\n", j, s,
           a[3] / c[3], a[3], b[3], c[3], po / pp, po, pp, pn, (mp > 0 ? sprintf("%.2fx", mo / mp) : "-"),
           mo, mp, mn, out, load }'
done < "$work/rows"
if [[ -s $work/vectors ]]; then
  echo
  echo "libvips' \"Gaussian 5x5\" with its vector path on beside the exact one (wall s, processor s):"
  echo
  echo "| side | exact (1) | exact (n) | vector (1) | vector (n) | vector beside exact |"
  echo "|---|---|---|---|---|---|"
  while IFS='|' read -r side p n v difference; do
    awk -v s="$side" -v p="$p" -v n="$n" -v v="$v" -v d="$difference" 'BEGIN {
      split(p, b, " "); split(n, c, " "); split(v, e, " ")
      printf "| %s | %.2f, %.2f | %.2f, %.2f | %.2f, %.2f | %.2f, %.2f |%s |\n", s, b[3], b[2], c[3], c[2], e[3], e[2], e[6], e[5], d }'
  done < "$work/vectors"
fi
