#!/usr/bin/env bash
# The screen mode on a virtual display of its own: the probe's dialog appears as a desktop
# window of its size and title, text typed on the keyboard reaches its edit box, and a
# click on OK ends the run with OK. Skipped (77) only where Xvfb is not installed.
# Usage: screen_mode_test.sh <screen_probe program>
set -euo pipefail
probe=$1
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: the screen mode is not tested"; exit 77; }

work=$(mktemp -d)
xvfb_pid="" probe_pid=""
cleanup() {
  if [ -n "$probe_pid" ]; then kill "$probe_pid" 2>/dev/null || true; wait "$probe_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- probe output:"; cat "$work/probe.out" "$work/probe.err" 2>/dev/null || true
  exit 1
}
# Polls for a condition for at most `tenths` tenths of a second.
wait_for() {
  local tenths=$1; shift
  for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
  return 1
}

# Xvfb takes a free display number and writes it once it accepts connections; with
# -terminate it also ends by itself when its last client has gone.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -terminate 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")" LUMIVANE_DISPLAY=screen
unset WAYLAND_DISPLAY

timeout 60 "$probe" >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Screen probe$' | head -n 1) ||
  fail "no window titled \"Screen probe\" appeared"
wait_for 100 grep -q '^ok ' "$work/probe.out" || fail "the probe did not say where its controls are"
where() { grep "^$1 " "$work/probe.out" | cut -d' ' -f2-; }

read -r width height <<<"$(where window)"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = "$width" ] && [ "$HEIGHT" = "$height" ] ||
  fail "the window is ${WIDTH}x${HEIGHT}, its dialog ${width}x${height}"

read -r x y <<<"$(where edit)"
xdotool mousemove --window "$wid" "$x" "$y" click 1
xdotool type --delay 10 "Hello 42"
read -r x y <<<"$(where ok)"
xdotool mousemove --window "$wid" "$x" "$y" click 1

wait "$probe_pid" || fail "the probe ended with status $?"
probe_pid=""
grep -qx "answer 1" "$work/probe.out" || fail "the dialog did not end with OK"
grep -qx "text Hello 42" "$work/probe.out" || fail "the edit box did not get the typed text"
echo "the dialog showed as a ${WIDTH}x${HEIGHT} window, took the typed text and ended with OK"
