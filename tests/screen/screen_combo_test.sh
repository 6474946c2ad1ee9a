#!/usr/bin/env bash
# The drop-down list and the combo box that takes typing, used as a person uses them on a
# virtual display, once without a window manager and once with openbox. A click on the
# list's box opens a window as wide as the box right under it; a click outside it, a press
# on the dialog's caption and Escape close it without a change (and the dialog stays);
# Alt+Down opens it and Down Down Enter picks the third entry of the stored order; F4
# opens and closes it; a click on its second row picks that entry; the wheel over the closed
# list with the focus steps it an entry down and back up. A popup menu closes without a
# choice on a click outside our windows and on a caption press. A click into the field of
# the combo box gives it the keyboard, typed text arrives, and a letter typed after the
# caret is moved left lands in the middle. The long list of sizes opens with a scroll bar
# whose down arrow, clicked, scrolls it a row with the list left open; a click on its first
# row then picks the second size.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_combo_test.sh <screen_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: the screen mode is not tested"; exit 77; }
shown_on_failure=("$work/probe.out" "$work/probe.err")

start_display

# One run of the probe's dialog; `desktop` names the case in the messages.
run_probe() {
  local desktop=$1
  start_probe "$probe" "Screen probe"

  # The drop-down list or popup menu open over the dialog: a window of the probe's besides it.
  list_window() { search_windows --onlyvisible --class "$(basename "$probe")" | grep -vx "$wid" | head -n 1; }
  list_opens() { wait_for test -n "$(list_window)" || fail "$desktop: no list or menu opened $1"; }
  list_closes() { wait_for test -z "$(list_window)" || fail "$desktop: the list or menu stayed open $1"; }
  click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
  # A press on the caption (the window manager's move takes it) closes the list or menu
  # while it is held; then it is let go.
  press_caption() {
    xdotool mousemove --window "$wid" 30 8 mousedown 1
    list_closes "$1"
    xdotool mouseup 1
  }
  read -r cx cy <<<"$(where colour)"

  # Open: as wide as its box, right under it, left edges in line.
  click_at "$cx" "$cy"
  list_opens "on a click on its box"
  read -r bx by bw bh <<<"$(where colour_box)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local dx=$X dy=$Y
  eval "$(xdotool getwindowgeometry --shell "$(list_window)")"
  [ "$WIDTH" = "$bw" ] && [ "$X" = $((dx + bx)) ] && [ "$Y" = $((dy + by + bh)) ] ||
    fail "$desktop: the list is ${WIDTH} wide at $X,$Y; its box ${bw} wide at $((dx + bx)),$((dy + by)), ${bh} high"
  # A click far from every window closes it without a change.
  xdotool mousemove 3 3 click 1
  list_closes "after a click outside it"
  # A press on the dialog's caption, then Escape, close it; the dialog stays.
  click_at "$cx" "$cy"
  list_opens "a second time"
  press_caption "after a press on the caption"
  click_at "$cx" "$cy"
  list_opens "a third time"
  xdotool key Escape
  list_closes "after Escape"
  [ "$(told closed)" = 3 ] && [ "$(told 'picked .*')" = 0 ] ||
    fail "$desktop: closing without a choice changed the list: $(tr '\n' ' ' <"$work/probe.out")"
  kill -0 "$probe_pid" 2>/dev/null && [ -n "$(find_window --onlyvisible --name '^Screen probe$')" ] ||
    fail "$desktop: Escape in the open list closed the dialog"

  # The keyboard: Alt+Down opens, Down Down Enter picks the third entry (red, green, blue).
  xdotool key alt+Down
  list_opens "on Alt+Down"
  xdotool key Down Down Return
  list_closes "after Enter"
  wait_for grep -qx "picked 2" "$work/probe.out" || fail "$desktop: Down Down Enter did not pick \"blue\""
  xdotool key F4
  list_opens "on F4"
  xdotool key F4
  list_closes "on F4"
  # The mouse: a click on the second row picks "green".
  click_at "$cx" "$cy"
  list_opens "for a click on an entry"
  eval "$(xdotool getwindowgeometry --shell "$(list_window)")"
  xdotool mousemove "$((X + WIDTH / 2))" "$((Y + HEIGHT / 2))" click 1
  list_closes "after a click on an entry"
  wait_for grep -qx "picked 1" "$work/probe.out" || fail "$desktop: the click on the second row did not pick \"green\""
  # The wheel over the closed list, which keeps the focus: a notch towards the person steps
  # down to "blue", one away back to "green".
  xdotool mousemove --window "$wid" "$cx" "$cy" click 5
  wait_for told_times 'picked 2' 2 || fail "$desktop: the wheel did not step the closed list down"
  xdotool click 4
  wait_for told_times 'picked 1' 2 || fail "$desktop: the wheel did not step the closed list back up"
  [ -z "$(list_window)" ] || fail "$desktop: the wheel opened the list"

  # The popup menu of the "Pick" button closes without a choice on a click outside our
  # windows and on a press on the caption.
  read -r px py <<<"$(where pick)"
  click_at "$px" "$py"
  list_opens "on a click on \"Pick\""
  xdotool mousemove 3 3 click 1
  list_closes "after a click outside the menu"
  click_at "$px" "$py"
  list_opens "on a second click on \"Pick\""
  press_caption "after a press on the caption with the menu open"
  wait_for told_times 'menu 0' 2 || fail "$desktop: the popup menu's runs did not end without a choice"

  # Typing into the combo box's field, left of its button, then in the middle of the text.
  read -r nx ny <<<"$(where name)"
  click_at $((nx - 20)) "$ny"
  xdotool type --delay 20 "Ane"
  wait_for grep -qx "typed Ane" "$work/probe.out" || fail "$desktop: the typed text did not arrive in the combo box"
  xdotool key Left
  xdotool type "n"
  wait_for grep -qx "typed Anne" "$work/probe.out" || fail "$desktop: the letter typed after Left did not land before the last one"

  # The long list: a bar at its right; its down arrow scrolls a row and leaves it open.
  read -r sx sy <<<"$(where size)"
  click_at "$sx" "$sy"
  list_opens "for the long list"
  eval "$(xdotool getwindowgeometry --shell "$(list_window)")"
  local bar
  bar=$(where bar)
  # Inside the list's one-pixel border, the arrow's middle. Had the click closed the list,
  # the next would pick nothing.
  xdotool mousemove "$((X + WIDTH - 1 - bar / 2))" "$((Y + HEIGHT - 1 - bar / 2))" click 1
  xdotool mousemove "$((X + 10))" "$((Y + 5))" click 1
  list_closes "after a click on the scrolled list's first row"
  wait_for grep -qx "sized size 2" "$work/probe.out" ||
    fail "$desktop: the scrolled list's first row did not pick \"size 2\" (a click on its scroll bar closed it or did not scroll it)"

  read -r x y <<<"$(where ok)"
  click_at "$x" "$y"
  wait "$probe_pid" || fail "$desktop: the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 1" "$work/probe.out" || fail "$desktop: the dialog did not end with OK"
  grep -qx "colour 1" "$work/probe.out" || fail "$desktop: the click on the second row did not pick \"green\""
  grep -qx "name Anne" "$work/probe.out" || fail "$desktop: the combo box does not hold the typed text"
  echo "$desktop: the drop-down list opened under its box, closed without a change on a click outside, a caption press and Escape, picked by keys and by a click, and stepped with the wheel; the popup menu closed on a click outside and a caption press; typing arrived, also in the middle of the text; the long list scrolled by its bar's arrow"
}
run_probe "without a window manager"
start_window_manager
run_probe "with openbox"
