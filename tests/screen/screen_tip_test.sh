#!/usr/bin/env bash
# A hover tip goes as soon as the person does something else, on a virtual display without
# a window manager: the mouse rests on the probe's dialog until its tip shows (a tip that
# never hides by itself), a key puts it away; the mouse leaves and comes to rest again, and
# a click puts it away; once more, and another program (xmessage) taking the keyboard puts
# it away. The keyboard stays with the dialog but for that. Then, without a window manager
# and with openbox: "Check" asks in a message box without owner; once the box closes,
# "Check" has the keyboard again (Space asks again), also while a tip shows under the
# mouse, and Escape after the mouse left the dialog ends it: tips never take the keyboard.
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

box_shown() { [ -n "$(find_window --onlyvisible --name '^Check$')" ]; }
box_gone() { no_window --onlyvisible --name '^Check$'; }
# Closes the message box with Escape: its run answers Cancel for the `$1`th time.
close_box() {
  wait_for box_shown || fail "$desktop: no message box appeared $2"
  xdotool key Escape
  wait_for told_times 'box 2' "$1" || fail "$desktop: Escape did not close the message box $2"
  wait_for box_gone || fail "$desktop: the message box stayed on the desktop $2"
}
# The message box of "Check", closed; Space then reaches "Check" under a tip; the mouse
# leaves and Escape ends the dialog as Cancel.
box_gives_keys_back() {
  read -r kx ky <<<"$(where check)"
  xdotool mousemove --window "$wid" "$kx" "$ky" click 1
  close_box 1 "after a click on \"Check\""
  rest_until_tip "$rx" "$ry"
  xdotool key space
  close_box 2 "at Space after the first box closed, with a tip under the mouse"
  xdotool mousemove 1270 1010
  wait_for tip_gone || fail "$desktop: the tip stayed after the mouse left"
  xdotool key Escape
  wait_for gone "$probe_pid" || fail "$desktop: Escape after the message box closed did not end the dialog"
  wait "$probe_pid" || fail "$desktop: the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 2" "$work/probe.out" || fail "$desktop: Escape did not end the dialog as Cancel"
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

echo "the tip went at a key, at a click and when another program took the keyboard"
box_gives_keys_back
echo "$desktop: after a message box closed, \"Check\" had the keyboard again, under a tip and after the mouse left"

desktop="with openbox"
start_window_manager
start_probe "$probe" "Tip probe"
xdotool mousemove --window "$wid" "$ex" "$ey" click 1
wait_for keyboard_with_dialog || fail "$desktop: the dialog did not take the keyboard"
box_gives_keys_back
echo "$desktop: after a message box closed, \"Check\" had the keyboard again, under a tip and after the mouse left"
