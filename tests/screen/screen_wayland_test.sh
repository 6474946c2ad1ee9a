#!/usr/bin/env bash
# The desktop mode under a Wayland compositor (weston, shown in a window on a virtual X
# display; the programs see only Wayland). The probe's dialog (an edit box, a check box,
# "Note" and OK): a click into the edit box lands where the test placed the pointer, typed
# text arrives, and the dialog then uses under 1 % of a processor; a press and release
# delivered together, right as the pointer enters the dialog over OK, land on OK and end
# the dialog with OK. The plug-in's dialog: typing reaches its variable and a click on OK
# ends it; idle it uses under 1 % of a processor; SIGTERM ends the waiting process; the
# end of the compositor ends the waiting dialog as Cancel and the plug-in goes on headless.
# A drop-down list, which the compositor places as a window of its own and gives the
# keyboard: its keys reach its box, so Escape closes it without a change and Down then
# Enter picks the next entry, and a press on the dialog's caption closes it.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_wayland_test.sh <press_probe program> <screen_probe program> <extension folder> <fixtures folder>
set -euo pipefail
probe=$1 list_probe=$2 ext_dir=$3 fixtures=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/probe.out" "$work/probe.err" "$work/ruby.out" "$work/ruby.err" "$work/weston.log")
start_display
command -v weston >/dev/null || fail "weston is not installed (scripts/setup.sh --tests installs it)"
plugin_env

# weston's desktop without its panel, whose launcher would open a terminal on a stray
# click; its window covers the display's top-left corner, and (1279, 1023) lies outside it.
start_compositor() {
  mkdir -m 700 -p "$work/runtime"
  printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
  XDG_RUNTIME_DIR="$work/runtime" weston --config="$work/weston.ini" --backend=x11-backend.so --use-pixman \
    --socket=lumivane-test --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  started_pids+=("$weston_pid")
  wait_for test -S "$work/runtime/lumivane-test" || fail "weston did not start"
}
wayland_env=(env -u DISPLAY "${ruby_env[@]}" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=lumivane-test)

# The compositor places a dialog where it likes: its caption's first pixel tells where.
caption_at() { xwd -root -silent | ruby "$here/colour_on_screen.rb" 0A246A; }
await_dialog() {
  wait_for caption_at >/dev/null || fail "the dialog did not show in the compositor's window"
  read -r cx cy <<<"$(caption_at)"
}
# weston moves its pointer by the X pointer's steps and stops it at its window's edges, so
# the two part; where the X pointer enters its window, weston's pointer is put there. So
# the pointer leaves the compositor's window, then enters it at the point (and `click`
# presses and releases there at once, if asked).
enter_at() {
  xdotool mousemove 1279 1023
  xdotool mousemove "$1" "$2" "${@:3}"
}

start_compositor

# The probe's dialog: where it was seen, the mouse is in the dialog's coordinates.
"${wayland_env[@]}" timeout 300 "$probe" >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
started_pids+=("$probe_pid")
await_dialog
read -r bar_x bar_y <<<"$(where caption)"
left=$((cx - bar_x)) top=$((cy - bar_y))
read -r ex ey <<<"$(where edit)"
enter_at $((left + ex)) $((top + ey))
wait_for grep -qx "mouse $ex $ey" "$work/probe.out" || fail "the probe did not see the mouse at the edit box ($ex, $ey)"
xdotool click 1
wait_for grep -qx "pressed $ex $ey" "$work/probe.out" || fail "the click on the edit box did not land there"
xdotool type --delay 20 "typed on Wayland"
read -r kx ky <<<"$(where keep)"
enter_at $((left + kx)) $((top + ky)) click 1
wait_for grep -qx "pressed $kx $ky" "$work/probe.out" || fail "the click on the check box did not land there"
expect_idle "the dialog after typing and a click on its check box" "$probe_pid"
read -r ox oy <<<"$(where ok)"
enter_at $((left + ox)) $((top + oy)) click 1
wait_for gone "$probe_pid" || fail "the probe still ran after the press and release on OK"
wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "pressed $ox $oy" "$work/probe.out" || fail "the press came to ($(grep '^pressed' "$work/probe.out" | tail -n 1)), not OK"
grep -qx "answer 1" "$work/probe.out" || fail "the dialog did not end with OK"
grep -qx "name typed on Wayland" "$work/probe.out" || fail "the edit box did not get the typed text"
grep -qx "keep 1" "$work/probe.out" || fail "the check box was not checked"
echo "clicks landed where the pointer was placed, typed text arrived, the dialog idled after typing, and a press and release on entering OK ended it with OK"

# The drop-down list of the screen probe's colours (red, green, blue; red chosen).
"${wayland_env[@]}" timeout 300 "$list_probe" >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
started_pids+=("$probe_pid")
await_dialog
wait_for grep -q '^ok ' "$work/probe.out" || fail "the screen probe did not say where its controls are"
read -r bar_x bar_y <<<"$(where caption)"
left=$((cx - bar_x)) top=$((cy - bar_y))
read -r lx ly <<<"$(where colour)"
open_list() {
  enter_at $((left + lx)) $((top + ly)) click 1
  wait_for told_times dropped "$1" || fail "the drop-down list did not open ($1)"
}
open_list 1
xdotool key Escape
wait_for told_times closed 1 || fail "Escape did not close the drop-down list"
open_list 2
xdotool key Down Return
wait_for told_times closed 2 || fail "Enter did not close the drop-down list"
wait_for grep -qx "picked 1" "$work/probe.out" || fail "Down then Enter did not pick \"green\""
open_list 3
enter_at $((cx + 30)) $((cy + 5)) mousedown 1
wait_for told_times closed 3 || fail "a press on the dialog's caption did not close the drop-down list"
xdotool mouseup 1
[ "$(told 'picked .*')" = 1 ] || fail "closing the list without a choice changed it: $(tr '\n' ' ' <"$work/probe.out")"
xdotool key Escape
wait_for gone "$probe_pid" || fail "Escape did not end the screen probe's dialog"
wait "$probe_pid" || fail "the screen probe ended with status $?"
forget_process "$probe_pid"
grep -qx "answer 2" "$work/probe.out" || fail "Escape did not end the screen probe's dialog as Cancel"
echo "the drop-down list took its keys through its box: Escape closed it, Down then Enter picked; a press on the caption closed it"

# The plug-in's dialog.
start_plugin() {
  "${wayland_env[@]}" ruby -W0 "$here/waiting_plugin.rb" "$ext_dir" "$fixtures/commands" \
    >"$work/ruby.out" 2>"$work/ruby.err" &
  ruby_pid=$!
  started_pids+=("$ruby_pid")
}
start_plugin
await_dialog
# The edit box lies 193 pixels right of the caption's start and 33 below; OK 278 and 113.
enter_at $((cx + 193)) $((cy + 33)) click 1
xdotool key ctrl+a
xdotool type --delay 20 "typed on Wayland"
enter_at $((cx + 278)) $((cy + 113)) click 1
expect_ended "OK" 0
grep -qx "answer 1" "$work/ruby.out" || fail "the dialog did not end with OK"
grep -qx "up false name typed on Wayland" "$work/ruby.out" || fail "the edit box did not get the typed text"
echo "a person clicked into the plug-in's dialog, typed and clicked OK under Wayland"

start_plugin
await_dialog
expect_idle "an idle modal dialog"
kill "$ruby_pid"
expect_ended "SIGTERM" 143
echo "an idle dialog used under 1 % of a processor and SIGTERM ended its process"

start_plugin
await_dialog
end_display_under_the_plugin "$weston_pid" "compositor"
echo "the end of the compositor ended the waiting dialog as Cancel and the plug-in went on headless"
