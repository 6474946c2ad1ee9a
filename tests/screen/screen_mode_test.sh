#!/usr/bin/env bash
# The screen mode on a virtual display of its own: the probe's dialog appears as a desktop
# window of its size and title, text typed on the keyboard reaches its edit box, a popup
# menu and a drop-down list open as windows whose entries a click chooses, and a click on
# OK ends the run with OK; a modeless dialog that a Ruby plug-in opens stays live while the plug-in goes
# on, takes Tab and typing, and closes on Enter on its OK button. A display that cannot be
# opened leaves the library headless with one message. Skipped (77) only where Xvfb is
# not installed. Under the sanitizers Ruby gets LUMIVANE_TEST_RUBY_PRELOAD preloaded, with
# LUMIVANE_TEST_RUBY_ASAN_OPTIONS.
# Usage: screen_mode_test.sh <screen_probe program> <extension folder> <fixtures folder>
set -euo pipefail
probe=$1 ext_dir=$2 fixtures=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: the screen mode is not tested"; exit 77; }
shown_on_failure=("$work/probe.out" "$work/probe.err" "$work/ruby.out" "$work/ruby.err")

# A display that cannot be opened leaves the library headless, and says so once.
status=0
DISPLAY=:65000 LUMIVANE_DISPLAY=screen timeout 20 "$probe" >"$work/closed.out" 2>"$work/closed.err" || status=$?
[ "$status" = 2 ] && grep -qx "the screen mode did not start" "$work/closed.out" ||
  fail "the probe ran on a display that is not there (status $status)"
[ "$(grep -c "the windows cannot be shown on the display" "$work/closed.err")" = 1 ] ||
  fail "no single message about the display: $(cat "$work/closed.err")"

start_display

start_probe "$probe" "Screen probe"

read -r width height <<<"$(where window)"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] ||
  fail "the window is ${WIDTH}x${HEIGHT}, its dialog ${width}x${height}"
shown="${WIDTH}x${HEIGHT}"

# A popup menu opens as a window of its own; `click_menu_at n` clicks it at n sixths of
# its height and waits until it has closed.
menu_window() { search_windows --onlyvisible --class "$(basename "$probe")" | grep -vx "$wid" | head -n 1; }
click_menu_at() {
  wait_for test -n "$(menu_window)" || fail "no popup menu appeared"
  local mid
  mid=$(menu_window)
  eval "$(xdotool getwindowgeometry --shell "$mid")"
  xdotool mousemove --window "$mid" $((WIDTH / 2)) $((HEIGHT * $1 / 6)) click 1
  wait_for test -z "$(menu_window)" || fail "the popup menu stayed open"
}

# The button's menu: its lower half is "Second".
read -r x y <<<"$(where pick)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
click_menu_at 4
wait_for grep -q '^menu ' "$work/probe.out" || fail "the popup menu's run did not end"
grep -qx "menu 12" "$work/probe.out" || fail "the click on the menu did not choose \"Second\""
# The drop-down list opens its list window; its lowest third is "blue".
read -r x y <<<"$(where colour)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
click_menu_at 5

# Typing after the menus: the keyboard is back with the dialog.
read -r x y <<<"$(where edit)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
xdotool type --delay 10 "Hello 42"

read -r x y <<<"$(where ok)"
xdotool mousemove --window "$wid" "$x" "$y" click 1

wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "answer 1" "$work/probe.out" || fail "the dialog did not end with OK"
grep -qx "text Hello 42" "$work/probe.out" || fail "the edit box did not get the typed text"
grep -qx "colour 2" "$work/probe.out" || fail "the drop-down list did not pick \"blue\""
echo "the dialog showed as a $shown window, took the typed text, chose from its menu and list and ended with OK"

plugin_env
env "${ruby_env[@]}" timeout 300 ruby -W0 "$here/modeless_plugin.rb" "$ext_dir" "$fixtures/commands" \
  >"$work/ruby.out" 2>"$work/ruby.err" &
ruby_pid=$!
started_pids+=("$ruby_pid")
wid=$(await_window --onlyvisible --name '^Modeless') ||
  fail "no window titled \"Modeless...\" appeared"
# The window maps inside the load; the load's answer follows it once the call returns, with
# the dialog still up and nobody touching it.
wait_for grep -qx "loaded 0" "$work/ruby.out" || fail "the load of the modeless dialog did not return while the dialog was up"
# The dialog starts with the focus on OK; Tab goes on to Cancel, then round to the edit
# box, and from there past "Close me" to OK, which Enter presses.
xdotool mousemove --window "$wid" 3 3
xdotool key Tab Tab
xdotool type --delay 10 "typed live"
xdotool key Tab Tab Return
wait "$ruby_pid" || fail "the plug-in ended with status $?"
forget_process "$ruby_pid"
grep -qx "closed true" "$work/ruby.out" || fail "the modeless dialog did not close"
grep -qx "other typed live" "$work/ruby.out" || fail "the modeless dialog's edit box did not get the typed text"
echo "the modeless dialog took the typed text and closed on Enter while the plug-in ran on"
