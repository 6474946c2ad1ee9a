#!/usr/bin/env bash
# Popup menus used as a person uses them on a virtual display, once without a window
# manager and once with openbox. The row under the mouse is drawn in the highlight colour
# (read off a picture of the screen), a separator never; resting on "Recent" opens its
# sub-menu; Down Down Enter chooses "Open", Escape closes the sub-menu and then the menu,
# Alt closes it, the letters R and T choose "Two" inside "Recent". In the edit box
# Shift+F10 and the context-menu key open the dialog's context menu at the box's lower
# left corner, and the keys choose in it. The menu closes, choosing nothing, when another
# program (xmessage) takes the keyboard. Skipped (77) only where Xvfb is not installed.
# Usage: screen_menu_test.sh <menu_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: the screen mode is not tested"; exit 77; }
shown_on_failure=("$work/probe.out" "$work/probe.err")
for tool in xwd /usr/bin/convert; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/setup.sh --tests installs it)"
done

start_display

# The colour (RRGGBB) of the screen at a point.
colour_at() {
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- -format "%[hex:p{$1,$2}]" info: | cut -c1-6
}

run_probe() {
  local desktop=$1
  start_probe "$probe" "Menu probe"
  read -r -a rows <<<"$(where rows)"
  read -r highlight menu_colour <<<"$(where colours)"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  local dx=$X dy=$Y

  menu_windows() { search_windows --onlyvisible --class "$(basename "$probe")" | grep -vx "$wid" || true; }
  menus_open() { [ "$(menu_windows | wc -l)" = "$1" ]; }
  click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
  open_menu() {
    read -r x y <<<"$(where menu)"
    click_at "$x" "$y"
    wait_for menus_open 1 || fail "$desktop: the menu did not open $1"
    eval "$(xdotool getwindowgeometry --shell "$(menu_windows)")"
    mx=$X my=$Y mw=$WIDTH
  }
  # A row's right end, where no text stands: the highlight colour or the menu's own.
  row_colour() { colour_at $((mx + mw - 5)) $((my + rows[$1])); }
  row_lit() { [ "$(row_colour "$1")" = "$highlight" ]; }
  row_plain() { [ "$(row_colour "$1")" = "$menu_colour" ]; }
  point_at_row() { xdotool mousemove $((mx + mw / 2)) $((my + rows[$1])); }

  # The mouse over New, then Open, then the separator: the row under it is lit, alone.
  open_menu "on a click on its button"
  point_at_row 0
  wait_for row_lit 0 || fail "$desktop: New under the mouse is $(row_colour 0), not lit ($highlight)"
  row_plain 1 || fail "$desktop: Open is lit with the mouse on New"
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$work/menu_new_lit.png"
  point_at_row 1
  wait_for row_lit 1 || fail "$desktop: Open under the mouse is not lit"
  row_plain 0 || fail "$desktop: New stays lit with the mouse on Open"
  point_at_row 2
  wait_for row_plain 1 || fail "$desktop: Open stays lit with the mouse on the separator"
  row_plain 0 || fail "$desktop: a row is lit with the mouse on the separator"
  # Resting on Recent opens its sub-menu beside it; Escape closes it, then the menu.
  point_at_row 4
  wait_for menus_open 2 || fail "$desktop: resting on Recent did not open its sub-menu"
  xwd -root -silent -display "$DISPLAY" | /usr/bin/convert xwd:- "$work/menu_recent_open.png"
  xdotool key Escape
  wait_for menus_open 1 || fail "$desktop: Escape did not close the sub-menu alone"
  xdotool key Escape
  wait_for menus_open 0 || fail "$desktop: the second Escape did not close the menu"
  wait_for told_times 'menu 0' 1 || fail "$desktop: the menu closed by Escape chose something"

  # The keys, with the mouse away from the menu: Down Down Enter chooses Open.
  open_menu "a second time"
  xdotool mousemove $((mx + mw + 40)) $((my + rows[0]))
  xdotool key Down Down Return
  wait_for menus_open 0 || fail "$desktop: Enter did not close the menu"
  wait_for grep -qx "menu 2" "$work/probe.out" || fail "$desktop: Down Down Enter did not choose Open"
  open_menu "a third time"
  xdotool key alt
  wait_for menus_open 0 || fail "$desktop: Alt did not close the menu"
  wait_for told_times 'menu 0' 2 || fail "$desktop: the menu closed by Alt chose something"
  open_menu "a fourth time"
  xdotool key r
  wait_for menus_open 2 || fail "$desktop: R did not open Recent"
  xdotool key t
  wait_for grep -qx "menu 42" "$work/probe.out" || fail "$desktop: R T did not choose Two in Recent"

  # The context menu of the edit box, by Shift+F10 and by the context-menu key.
  read -r x y <<<"$(where edit)"
  click_at "$x" "$y"
  read -r cx cy <<<"$(where edit_corner)"
  xdotool key shift+F10
  wait_for menus_open 1 || fail "$desktop: Shift+F10 opened no context menu"
  grep -qx "context 100 -1 -1" "$work/probe.out" || fail "$desktop: Shift+F10 did not ask the edit box, made by the keyboard"
  eval "$(xdotool getwindowgeometry --shell "$(menu_windows)")"
  [ "$X" = $((dx + cx)) ] && [ "$Y" = $((dy + cy)) ] ||
    fail "$desktop: the context menu opened at $X,$Y, not at the edit box's corner $((dx + cx)),$((dy + cy))"
  xdotool key Down Return
  wait_for grep -qx "context menu 21" "$work/probe.out" || fail "$desktop: Down Enter did not choose Copy"
  xdotool key Menu
  wait_for menus_open 1 || fail "$desktop: the context-menu key opened no context menu"
  xdotool key Escape
  wait_for grep -qx "context menu 0" "$work/probe.out" || fail "$desktop: Escape did not close the context menu"
  [ "$(told 'context 100 -1 -1')" = 2 ] || fail "$desktop: the context-menu key did not ask the edit box"

  # Another program takes the keyboard while the menu is open: the menu closes, choosing
  # nothing. (xmessage stays for the next desktop.)
  open_menu "a fifth time"
  [ -n "${xm:-}" ] || start_other_program
  other_takes_keyboard
  wait_for menus_open 0 || fail "$desktop: the menu stayed open when another program took the keyboard"
  wait_for told_times 'menu 0' 3 || fail "$desktop: the menu closed by another program chose something"

  read -r x y <<<"$(where ok)"
  click_at "$x" "$y"
  wait "$probe_pid" || fail "$desktop: the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 1" "$work/probe.out" || fail "$desktop: the dialog did not end with OK"
  echo "$desktop: the row under the mouse was lit and no row over the separator, a rest opened the sub-menu, the keys chose and closed, Shift+F10 and the context-menu key opened the edit box's menu at its corner"
}
run_probe "without a window manager"
start_window_manager
run_probe "with openbox"
