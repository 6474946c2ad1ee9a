#!/usr/bin/env bash
# A hover tip goes as soon as the person does something else, on a virtual display without
# a window manager: the mouse rests on the probe's dialog until its tip shows (a tip that
# never hides by itself), a key puts it away; the mouse leaves and comes to rest again, and
# a click puts it away; once more, and another program (xmessage) taking the keyboard puts
# it away. The keyboard stays with the dialog but for that.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_tip_test.sh <tip_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display
desktop="without a window manager"

# A visible window of the probe besides the dialog: the tip.
tip_window() {
  local w
  for w in $(search_windows --onlyvisible --class "$(basename "$probe")"); do
    [ "$w" != "$wid" ] && { echo "$w"; return 0; }
  done
  return 1
}
tip_shown() { tip_window >/dev/null; }
tip_gone() { ! tip_window >/dev/null; }
tips_told() { grep -c '^tip$' "$work/probe.out" || true; }
more_tips_than() { [ "$(tips_told)" -gt "$1" ]; }
keyboard_with_dialog() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
# The mouse comes from the edit box to rest at a point of the dialog; the tip shows there
# once more.
rest_until_tip() {
  local before
  before=$(tips_told)
  xdotool mousemove --window "$wid" "$ex" "$ey" sleep 0.1 mousemove --window "$wid" "$1" "$2"
  wait_for more_tips_than "$before" || fail "no tip showed while the mouse rested ($1)"
  wait_for tip_shown || fail "the tip the probe showed did not appear on the desktop ($1)"
}

start_probe "$probe" "Tip probe"
read -r rx ry <<<"$(where rest)"
read -r ex ey <<<"$(where edit)"
xdotool mousemove --window "$wid" "$ex" "$ey" click 1
wait_for keyboard_with_dialog || fail "the dialog did not take the keyboard"

rest_until_tip "$rx" "$ry"
xdotool key End
wait_for tip_gone || fail "the tip stayed after a key"
keyboard_with_dialog || fail "the keyboard left the dialog"

rest_until_tip "$rx" "$ry"
xdotool click 1
wait_for tip_gone || fail "the tip stayed after a click"
keyboard_with_dialog || fail "the keyboard left the dialog"

# Another program takes the keyboard: the tip goes; a click brings the keyboard back.
rest_until_tip "$rx" "$ry"
start_other_program
other_takes_keyboard
wait_for tip_gone || fail "the tip stayed when another program took the keyboard"
xdotool mousemove --window "$wid" "$ex" "$ey" click 1
wait_for keyboard_with_dialog || fail "a click did not bring the keyboard back to the dialog"

xdotool key Escape
wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "answer 2" "$work/probe.out" || fail "Escape did not end the dialog as Cancel"
echo "the tip went at a key, at a click and when another program took the keyboard"
