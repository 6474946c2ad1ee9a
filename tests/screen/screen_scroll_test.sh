#!/usr/bin/env bash
# Scroll bars on a virtual display of its own, as a person uses them: the probe's list of
# 60 rows scrolls by its thumb dragged to the end and back, a click on the lower arrow, a
# click in the track below the thumb and a turn of the wheel right after a click on a row;
# after each, a click on the list's first row in sight selects the row that the scroll
# brought there; without and with a window manager. Skipped (77) only where Xvfb is not
# installed.
# Usage: screen_scroll_test.sh <scroll_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display

# A click on the first row in sight: the probe writes the row it selects.
expect_top_row() {
  xdotool mousemove --window "$wid" "$row_x" "$row_y" click 1
  selections=$((selections + 1))
  wait_for test "$(grep -c '^selected ' "$work/probe.out")" -ge "$selections" ||
    fail "$desk, $2: a click on the first row in sight selected nothing"
  local selected
  selected=$(grep '^selected ' "$work/probe.out" | tail -n 1 | cut -d' ' -f2)
  [ "$selected" = "$1" ] || fail "$desk, $2: the first row in sight is row $selected, not row $1"
}

# Under a window manager a window that shows may still be placed: the manager has taken it
# in (it says so in the window's WM_STATE) and drawn its frame around it.
placed() {
  ! window_manager_running && return 0
  xprop -id "$wid" WM_STATE 2>/dev/null | grep -q 'window state: Normal' &&
    xprop -id "$wid" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# One person's session with the probe, on the display as it is.
scroll_session() {
  desk=$1
  start_probe "$probe" "Scroll probe"
  wait_for placed || fail "$desk: the window manager did not take the probe's window in"
  read -r bar_x bar_top bar_bottom <<<"$(where bar)"
  read -r row_x row_y <<<"$(where first_row)"
  page=$(where page)
  last=$((60 - page))
  arrow=16

  selections=0
  # The thumb stands at the track's top: dragged far below the window, the list shows its end.
  drag "$bar_x" $((bar_top + arrow + 3)) "$bar_x" $((bar_bottom + 200))
  expect_top_row "$last" "the thumb dragged to the end"
  # From the track's end, dragged far above the window: back to the first row.
  drag "$bar_x" $((bar_bottom - arrow - 3)) "$bar_x" -200
  expect_top_row 0 "the thumb dragged back to the top"

  # The mouse rests on the arrow longer than the repeat's first pause before the click: the
  # pause counts from the press, so the click scrolls one row.
  xdotool mousemove --window "$wid" "$bar_x" $((bar_bottom - arrow / 2)) sleep 1 click 1
  expect_top_row 1 "a click on the lower arrow"
  xdotool mousemove --window "$wid" "$bar_x" $((bar_bottom - arrow - 3)) click 1
  expect_top_row $((1 + page)) "a click in the track below the thumb"
  # The list has the keyboard since the click on its row: the wheel turned at once scrolls
  # it three rows. The click that follows as quickly may make a double click with the one
  # before; it selects the row that the wheel brought under the mouse all the same.
  xdotool mousemove --window "$wid" "$row_x" "$row_y" click 5
  expect_top_row $((4 + page)) "a turn of the wheel towards the person"

  read -r x y <<<"$(where ok)"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
  wait "$probe_pid" || fail "the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 1" "$work/probe.out" || fail "the dialog did not end with OK"
  echo "$1: the list of 60 rows ($page in sight) scrolled by its dragged thumb, its lower arrow, its track and the wheel"
}

scroll_session "without a window manager"
start_window_manager
scroll_session "with a window manager"
