#!/usr/bin/env bash
# The desktop mode under a Wayland compositor (weston, shown in a window on a virtual X
# display; the plug-in sees only Wayland): the modal dialog shows and a person clicks into
# it, types and clicks OK; an idle dialog uses under 1 % of a processor; SIGTERM ends the
# waiting process within a second; the end of the compositor ends the waiting dialog as
# Cancel and the plug-in goes on headless.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_wayland_test.sh <extension folder> <fixtures folder>
set -euo pipefail
ext_dir=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/ruby.out" "$work/ruby.err" "$work/weston.log")
start_display
command -v weston >/dev/null || fail "weston is not installed (scripts/setup.sh --tests installs it)"
plugin_env

start_compositor() {
  mkdir -m 700 -p "$work/runtime"
  XDG_RUNTIME_DIR="$work/runtime" weston --no-config --backend=x11-backend.so --socket=lumivane-test \
    --idle-time=0 >"$work/weston.log" 2>&1 &
  weston_pid=$!
  started_pids+=("$weston_pid")
  wait_for 100 test -S "$work/runtime/lumivane-test" || fail "weston did not start"
}
# The plug-in reaches the display through Wayland only.
start_plugin() {
  env -u DISPLAY "${ruby_env[@]}" XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY=lumivane-test \
    ruby -W0 "$here/waiting_plugin.rb" "$ext_dir" "$fixtures/commands" >"$work/ruby.out" 2>"$work/ruby.err" &
  ruby_pid=$!
  started_pids+=("$ruby_pid")
}
# The compositor places the dialog where it likes: its caption's first pixel tells where.
caption_at() { xwd -root -silent | ruby "$here/colour_on_screen.rb" 0A246A; }
await_dialog() {
  wait_for 200 caption_at >/dev/null || fail "the modal dialog did not show in the compositor's window"
  read -r cx cy <<<"$(caption_at)"
}
click_at() { xdotool mousemove $((cx + $1)) $((cy + $2)) click 1; }
start_compositor
start_plugin
await_dialog
# The edit box lies 193 pixels right of the caption's start and 33 below; OK 278 and 113.
click_at 193 33
xdotool key ctrl+a
xdotool type --delay 20 "typed on Wayland"
click_at 278 113
expect_ended "OK" 0
grep -qx "answer 1" "$work/ruby.out" || fail "the dialog did not end with OK"
grep -qx "up false name typed on Wayland" "$work/ruby.out" || fail "the edit box did not get the typed text"
echo "a person clicked into the dialog, typed and clicked OK under Wayland"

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
