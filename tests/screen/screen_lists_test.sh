#!/usr/bin/env bash
# A list wider than its box on a virtual display of its own, as a person scrolls it
# sideways: the horizontal bar's thumb dragged to the end and back, a click in its track,
# Shift with the wheel and the sideways wheel (X's buttons 6 and 7). After each, a click at
# one point of the first row names the column that the scroll brought there. Pictures of
# the scrolled list are kept in LUMIVANE_LISTS_PICTURES when that names a folder. Skipped
# (77) only where Xvfb is not installed.
# Usage: screen_lists_test.sh <scroll_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display

# A click at the point of the first row in sight: the probe writes the row and column it hit.
expect_cell() {
  xdotool mousemove --window "$wid" "$row_x" "$row_y" click 1
  clicks=$((clicks + 1))
  wait_for test "$(grep -c '^clicked ' "$work/probe.out")" -ge "$clicks" ||
    fail "$desk, $3: the click on the first row was not heard"
  local hit
  hit=$(grep '^clicked ' "$work/probe.out" | tail -n 1 | cut -d' ' -f2-)
  [ "$hit" = "$1 $2" ] || fail "$desk, $3: the click took row and column $hit, not $1 $2"
}
picture() {
  [ -n "${LUMIVANE_LISTS_PICTURES:-}" ] || return 0
  mkdir -p "$LUMIVANE_LISTS_PICTURES"
  xwd -root -display "$DISPLAY" | convert xwd:- "$LUMIVANE_LISTS_PICTURES/$1.png"
}

lists_session() {
  desk=$1
  start_probe "$probe" "Scroll probe"
  read -r bar_left bar_right bar_y <<<"$(where hbar)"
  read -r row_x row_y <<<"$(where wide_cell)"
  arrow=16
  clicks=0

  expect_cell 0 1 "the list at its start"
  picture "lists-start-$2"
  # The thumb stands at the track's left end: dragged far right of the window, the list
  # shows its last column where the second was.
  drag $((bar_left + arrow + 3)) "$bar_y" $((bar_right + 300)) "$bar_y"
  expect_cell 0 2 "the thumb dragged to the end"
  drag $((bar_right - arrow - 3)) "$bar_y" 1 "$bar_y"
  expect_cell 0 1 "the thumb dragged back"
  # A page is more than the part out of sight: a click in the track shows the end.
  xdotool mousemove --window "$wid" $((bar_right - arrow - 3)) "$bar_y" click 1
  expect_cell 0 2 "a click in the track right of the thumb"
  # Wheel notches to the left, on the sideways wheel, then Shift with the wheel turned
  # towards the person, each far more than the part out of sight.
  xdotool mousemove --window "$wid" "$row_x" "$row_y" click --repeat 15 --delay 30 6
  expect_cell 0 1 "the sideways wheel to the left"
  xdotool keydown shift click --repeat 15 --delay 30 5 keyup shift
  expect_cell 0 2 "Shift with the wheel"
  # Without Shift the wheel scrolls down, three rows a notch, and not sideways.
  xdotool click --repeat 2 --delay 30 5
  expect_cell 6 2 "the wheel without Shift"
  picture "lists-end-$2"
  xdotool click --repeat 15 --delay 30 7 keydown shift click --repeat 15 --delay 30 4 keyup shift
  expect_cell 6 1 "the sideways wheel to the right, then Shift with the wheel turned away"

  read -r x y <<<"$(where ok)"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  wait "$probe_pid" || fail "the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 1" "$work/probe.out" || fail "the dialog did not end with OK"
  echo "$1: the wide list scrolled sideways by its thumb, its track, the sideways wheel and Shift with the wheel"
}

lists_session "without a window manager" bare
start_window_manager
lists_session "with a window manager" openbox
