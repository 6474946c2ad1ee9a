#!/usr/bin/env bash
# Dialogs open again where the person left them, on a virtual display without a window
# manager and then with one (openbox). A plug-in opens its dialog, the person drags it by
# its caption (without a window manager the library moves it) and closes it; opened again
# it stands where it was left, and the profile holds that place relative to the desktop.
# The window manager's frame and placement shift nothing. A press and release on the
# caption together (as a tap on a pad sends them) moves nothing: the window stays where it
# is when the mouse moves on, and the keys reach the dialog.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_place_test.sh <extension folder> <fixtures folder>
set -euo pipefail
ext_dir=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/ruby.out" "$work/ruby.err")
start_display
plugin_env
profile="$work/home/.config/Brightwold Systems/Profile.ini"

modal_window() { find_window --onlyvisible --name '^Modal'; }
other_modal() { local w; w=$(modal_window); [ -n "$w" ] && [ "$w" != "$1" ]; }
await_modal() {
  wait_for other_modal "${1:-none}" || fail "$desktop: no window titled \"Modal...\" appeared"
  wid=$(modal_window)
}
place() { eval "$(xdotool getwindowgeometry --shell "$wid")"; echo "$X,$Y"; }
at() { [ "$(place)" = "$1" ]; }
stored() { grep -q "^ab_modal_x=$1"$'\r'"\?\$" "$profile" && grep -q "^ab_modal_y=$2"$'\r'"\?\$" "$profile"; }

# Opens the dialog, which must stand at `$1` (x,y), drags it by its caption by `$2` `$3`
# and closes it; opened again it stands where it was left, and is closed again.
run_case() {
  local from=$1 dx=$2 dy=$3
  env "${ruby_env[@]}" timeout -k 5 300 ruby -W0 "$here/placing_plugin.rb" "$ext_dir" "$fixtures/commands" \
    >"$work/ruby.out" 2>"$work/ruby.err" &
  ruby_pid=$!
  started_pids+=("$ruby_pid")
  await_modal
  wait_for at "$from" || fail "$desktop: the dialog opened at $(place), not at $from"
  local x=${from%,*} y=${from#*,}
  local to="$((x + dx)),$((y + dy))"
  xdotool mousemove --window "$wid" 80 10 mousedown 1 sleep 0.1 mousemove_relative -- $((dx / 2)) $((dy / 2)) \
    sleep 0.1 mousemove_relative -- $((dx - dx / 2)) $((dy - dy / 2)) sleep 0.1 mouseup 1
  wait_for at "$to" || fail "$desktop: the caption dragged by $dx,$dy left the dialog at $(place), not at $to"
  xdotool key Escape
  await_modal "$wid"
  wait_for at "$to" || fail "$desktop: the dialog opened again at $(place), not where it was left ($to)"
  stored "$((x + dx))" "$((y + dy))" || fail "$desktop: the profile does not hold $to: $(grep ab_modal "$profile")"
  # Nothing between the press and the release; then the mouse moves away, and Escape (which
  # a window manager's move would take) ends the run where the window stood.
  xdotool mousemove --window "$wid" 80 10 mousedown 1 mouseup 1
  xdotool mousemove_relative -- 40 40
  xdotool key Escape
  wait_for gone "$ruby_pid" || fail "$desktop: Escape after a press and release together on the caption did not end the dialog"
  wait "$ruby_pid" || fail "$desktop: the plug-in ended with status $?"
  forget_process "$ruby_pid"
  stored "$((x + dx))" "$((y + dy))" ||
    fail "$desktop: a press and release together on the caption moved the dialog: $(grep ab_modal "$profile")"
  [ "$(grep -c '^answer [12] 2$' "$work/ruby.out")" = 2 ] || fail "$desktop: the runs did not end as Cancel"
  echo "$desktop: the dialog opened at $from, was dragged to $to and opened there again"
  last_place=$to
}

# Without a profile a dialog opens 30 pixels into the desktop's client area, which is the
# whole screen.
desktop="without a window manager"
run_case 30,30 170 95
desktop="with openbox"
start_window_manager
run_case "$last_place" -60 120
