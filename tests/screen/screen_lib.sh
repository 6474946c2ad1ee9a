# What the desktop tests share: a virtual display of their own, an optional window manager,
# a clean-up that ends every process they started, and the environment of a plug-in run.
# Source it after `set -euo pipefail`; call `start_display` (and `start_window_manager`).
# `work` is the test's scratch folder; `fail` shows the files named in `shown_on_failure`.

work=$(mktemp -d)
started_pids=()
shown_on_failure=()

# A process that the test waited for itself is not the clean-up's any more.
forget_process() {
  local kept=() p
  for p in "${started_pids[@]}"; do [ "$p" = "$1" ] || kept+=("$p"); done
  started_pids=("${kept[@]}")
}
# The programs the test started end in reverse order: the display last.
screen_cleanup() {
  local i
  for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
    kill "${started_pids[$i]}" 2>/dev/null || true
    wait "${started_pids[$i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap screen_cleanup EXIT

fail() {
  echo "FAIL: $*"
  local f
  for f in "${shown_on_failure[@]}"; do
    [ -e "$f" ] && { echo "--- $f:"; cat "$f"; }
  done
  exit 1
}
# How long a test waits for a state before it fails. A wait ends as soon as its state
# holds, so the limit only has to be long enough for a slow or busy machine.
state_wait_seconds=30
# Polls a command until it succeeds; fails when it has not within state_wait_seconds.
wait_for() {
  local deadline=$((SECONDS + state_wait_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Xvfb takes a free display number and writes it once it accepts connections; DISPLAY
# names it from then on and the library is asked for the screen mode.
start_display() {
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed: the screen mode is not tested"; exit 77; }
  # Without -noreset the server starts over whenever its last client leaves (a probe that
  # ended), and a program that connects meanwhile finds no display.
  Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  started_pids+=("$xvfb_pid")
  wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -n 1 "$work/display")" LUMIVANE_DISPLAY=screen
  unset WAYLAND_DISPLAY
}

window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# A light window manager on the display, for the cases that a desktop with one shows.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup.sh --tests installs it)"
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  started_pids+=("$!")
  wait_for window_manager_running || fail "openbox did not start: $(cat "$work/openbox.log")"
}

# A plug-in's environment: a home of its own, and under the sanitizers the runtimes that
# the stock Ruby needs preloaded.
plugin_env() {
  local home="$work/home"
  mkdir -p "$home"
  ruby_env=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents"
    XDG_CACHE_HOME="$home/.cache" TMPDIR="$home" LC_ALL=C)
  if [ -n "${LUMIVANE_TEST_RUBY_PRELOAD:-}" ]; then
    ruby_env+=(LD_PRELOAD="$LUMIVANE_TEST_RUBY_PRELOAD" ASAN_OPTIONS="${LUMIVANE_TEST_RUBY_ASAN_OPTIONS:-}")
  fi
}

# The windows that `xdotool search` finds with these arguments, an id a line. xdotool ends
# with an X error (BadWindow) when a window goes away while it walks the window tree, as
# when one dialog closes while another opens: such a search is made again.
search_windows() {
  local found tries=0
  while found=$(xdotool search "$@" 2>&1); [[ $found == *"X Error"* ]]; do
    ((++tries < 50)) || return 2
  done
  [ -z "$found" ] || echo "$found"
}
find_window() { search_windows "$@" | head -n 1; }
# The first window found, once there is one; fails after state_wait_seconds.
await_window() {
  local deadline=$((SECONDS + state_wait_seconds)) id
  until id=$(find_window "$@") && [ -n "$id" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  echo "$id"
}
# No window found with these arguments, by a search that answered.
no_window() {
  local found
  found=$(search_windows "$@") && [ -z "$found" ]
}

keyboard_with() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
other_program_shown() { [ -n "$(find_window --classname lumivane_other)" ]; }
# The other program: a message window of xmessage (`xm`) that takes the keyboard as the
# desktop gives it, by a window manager's activation or, without one, by setting the X
# focus. Started once; `other_takes_keyboard` may come again.
start_other_program() {
  shown_on_failure+=("$work/xmessage.err")
  xmessage -name lumivane_other -geometry +20+20 "Another program" 2>"$work/xmessage.err" &
  started_pids+=("$!")
  wait_for other_program_shown || fail "xmessage did not appear"
  xm=$(find_window --classname lumivane_other)
}
other_takes_keyboard() {
  if window_manager_running; then xdotool windowactivate --sync "$xm"; else xdotool windowfocus --sync "$xm"; fi
  wait_for keyboard_with "$xm" || fail "$desktop: xmessage did not get the keyboard"
}

# A probe program run on the display, its output in probe.out: probe_pid is the process
# and wid its window, titled `title`, once it wrote its "ok" line; `where name` reads the
# rest of the probe's line that starts with that name.
# A probe's test: its output is shown on failure, and it runs on a display of its own.
probe_display() {
  shown_on_failure=("$work/probe.out" "$work/probe.err")
  start_display
}
start_probe() {
  local program=$1 title=$2
  timeout 300 "$program" >"$work/probe.out" 2>"$work/probe.err" &
  probe_pid=$!
  started_pids+=("$probe_pid")
  wid=$(await_window --onlyvisible --name "^$title\$") ||
    fail "no window titled \"$title\" appeared"
  wait_for grep -q '^ok ' "$work/probe.out" || fail "the probe did not say where its controls are"
}
where() { grep "^$1 " "$work/probe.out" | cut -d' ' -f2-; }
# How many lines the probe wrote that are the pattern `$1` (a grep pattern) whole, and
# whether that is `$2` times: a state to wait for, checked anew each time.
told() { grep -c "^$1\$" "$work/probe.out" || true; }
told_times() { [ "$(told "$1")" = "$2" ]; }
# Pressed at one point of the probe's window, dragged to another, let go there.
drag() {
  xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.1 \
    mousemove --window "$wid" "$3" "$4" sleep 0.1 mouseup 1
}

# The plug-in process of the test (`ruby_pid`): how much processor it takes, how it ends.
gone() { ! [ -e "/proc/$1" ] || grep -q '^[0-9]* (.*) Z' "/proc/$1/stat"; }
# The processor time (user and system) the process used so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)
# The process `$2` (the plug-in's by default) used under 1 % of a processor over ten
# seconds; `$1` says what it showed.
expect_idle() {
  local pid=${2:-$ruby_pid} before after
  before=$(cpu_ticks "$pid")
  sleep 10
  after=$(cpu_ticks "$pid")
  [ $((after - before)) -lt $((ticks_per_second / 10)) ] ||
    fail "$1 used $((after - before)) ticks of $ticks_per_second per second over ten seconds"
}
# The plug-in ended after `$1` (a signal, a click ...), with status `$2`.
expect_ended() {
  wait_for gone "$ruby_pid" || fail "the plug-in still ran after $1"
  local status=0
  wait "$ruby_pid" || status=$?
  forget_process "$ruby_pid"
  [ "$status" = "$2" ] || fail "the plug-in ended with status $status after $1, not $2"
}
# The display's server (`$1`, its process) ends while the plug-in waits in a modal dialog
# (waiting_plugin.rb): the dialog ends as Cancel, the library says once that the display is
# gone and the plug-in ends on its own.
end_display_under_the_plugin() {
  kill "$1"
  wait "$1" 2>/dev/null || true
  forget_process "$1"
  expect_ended "the end of the $2" 0
  grep -qx "answer 2" "$work/ruby.out" || fail "the waiting dialog did not end as Cancel when the $2 went"
  [ "$(grep -c "the display is gone" "$work/ruby.err")" = 1 ] || fail "no single message about the lost display"
}
