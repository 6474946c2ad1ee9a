#!/usr/bin/env bash
# Windows and small controls on a virtual display of its own, as a person uses them: a
# press on a button that the mouse leaves before the release clicks nothing, one that comes
# back over it clicks; the slider's thumb dragged along its channel moves it; Tab enters the
# radio group at its checked button and the arrow keys move the check round the group; the
# text viewer opens over the desktop, not in its corner, grows by its grip and by its right
# edge and keeps that size; with a window manager it grows by its bottom edge and narrows
# by its left one.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_windows_test.sh <windows_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display
plugin_env
export "${ruby_env[@]}"

# Pressed at one point of a window, dragged through another, let go at the last.
drag() {
  local window=$1 x=$2 y=$3
  shift 3
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1 sleep 0.1
  while [ $# -ge 2 ]; do
    xdotool mousemove --window "$window" "$1" "$2" sleep 0.1
    shift 2
  done
  xdotool mouseup 1
}
lines() { grep -c "^$1" "$work/probe.out" || true; }

start_probe "$probe" "Windows probe"
read -r px py pw <<<"$(where press)"

# Left before the release: no click. Left and back over it: a click. Whether the first
# clicked shows once the slider's drag after both has been taken.
drag "$wid" "$px" "$py" "$px" $((py + 60))
drag "$wid" "$px" "$py" $((px + pw)) $((py + 60)) "$px" "$py"
wait_for grep -q "^clicked " "$work/probe.out" || fail "a button released back over it did not click"

# The thumb stands at 20 of 0..100; dragged to where 70 is, the slider reports 70.
read -r left right cy <<<"$(where channel)"
drag "$wid" $((left + (right - left) * 20 / 100)) "$cy" $((left + (right - left) * 45 / 100)) $((cy + 30)) \
  $((left + (right - left) * 70 / 100)) "$cy"
wait_for grep -qx "slid 8 70" "$work/probe.out" || fail "the dragged thumb did not end at 70"
[ "$(lines 'slid 5 ')" -ge 1 ] || fail "the slider reported nothing while its thumb moved"
[ "$(lines clicked)" = 1 ] || fail "a button released away from it clicked"

# From the edit box Tab goes past the button and the slider into the group at B, its
# checked button; Down twice goes round to A, and Tab from the group reaches OK.
read -r x y _ <<<"$(where edit)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
xdotool key Tab Tab Tab Down Down Tab Return
wait_for grep -qx "radio A" "$work/probe.out" || fail "the arrow keys did not move the check round the group"
grep -qx "answer 1" "$work/probe.out" || fail "Tab from the group did not reach OK"

# The viewer: a window of its own over the middle of the 1280 x 1024 display.
viewer_window() { find_window --name '^Probe text$'; }
viewer_open() { [ -n "$(viewer_window)" ]; }
geometry() { eval "$(xdotool getwindowgeometry --shell "$vid")"; }
sized() { geometry; [ "$WIDTH" = "$1" ] && [ "$HEIGHT" = "$2" ]; }
wait_for viewer_open || fail "the text viewer did not open"
vid=$(viewer_window)
geometry
# Centred over the desktop's window, whose frame reaches above the screen.
[ "$X,$WIDTH,$HEIGHT" = "480,320,480" ] && [ "$Y" -gt 200 ] || fail "the viewer opened at $X,$Y as ${WIDTH}x$HEIGHT"
top=$Y
drag "$vid" $((WIDTH - 6)) $((HEIGHT - 6)) $((WIDTH + 50)) $((HEIGHT + 30)) $((WIDTH + 114)) $((HEIGHT + 74))
wait_for sized 440 560 || fail "the grip made the viewer ${WIDTH}x$HEIGHT, not 440x560"
drag "$vid" $((WIDTH - 2)) $((HEIGHT / 2)) $((WIDTH + 38)) $((HEIGHT / 2))
wait_for sized 480 560 || fail "the right edge made the viewer ${WIDTH}x$HEIGHT, not 480x560"
xdotool key Escape
wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "viewer 480 $top 480 560" "$work/probe.out" || fail "the viewer did not keep its place and size"
echo "the button clicked only when released over it, the thumb was dragged to 70, the arrows went round the radio group, the viewer grew by its grip and edge"

# With a window manager: the viewer opens with the size it kept, grows by its bottom edge
# and narrows by its left one.
start_window_manager
timeout 300 "$probe" viewer >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
started_pids+=("$probe_pid")
wait_for viewer_open || fail "the text viewer did not open under the window manager"
vid=$(viewer_window)
wait_for sized 480 560 || fail "the viewer opened as ${WIDTH}x$HEIGHT under the window manager"
drag "$vid" $((WIDTH / 2)) $((HEIGHT - 2)) $((WIDTH / 2)) $((HEIGHT + 38))
wait_for sized 480 600 || fail "the bottom edge made the viewer ${WIDTH}x$HEIGHT, not 480x600"
left_before=$X
drag "$vid" 1 $((HEIGHT / 2)) 31 $((HEIGHT / 2))
wait_for sized 450 600 || fail "the left edge made the viewer ${WIDTH}x$HEIGHT, not 450x600"
[ "$X" = $((left_before + 30)) ] || fail "the left edge moved the viewer from $left_before to $X"
xdotool key Escape
wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "viewer $X $Y 450 600" "$work/probe.out" || fail "the viewer did not keep what the window manager's desktop showed"
echo "under a window manager the viewer grew by its bottom edge and narrowed by its left one"
