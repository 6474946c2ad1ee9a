#!/usr/bin/env bash
# How a plug-in's process waits on the desktop: an idle dialog, modal or modeless, with the
# mouse resting on a control or not, uses under 1 % of a processor; SIGTERM and SIGINT end
# a process that waits in a modal dialog within a second, as they end any Ruby program,
# and the dialog ends as Cancel on the way; when the X server ends, the waiting dialog ends
# as Cancel within a second, the library says so once and the plug-in goes on headless.
# SIGTERM at the moment the X server ends, as at a logout, ends the process ten times of
# ten, wherever in its windows' work the two find it.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_wait_test.sh <extension folder> <fixtures folder>
set -euo pipefail
ext_dir=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/ruby.out" "$work/ruby.err")
start_display
plugin_env

# Starts the waiting plug-in (arguments: the seconds of its idle modeless dialog, if any) in
# a process group of its own, where SIGINT reaches it as in a terminal.
start_plugin() {
  set -m
  env "${ruby_env[@]}" ruby -W0 "$here/waiting_plugin.rb" "$ext_dir" "$fixtures/commands" "$@" \
    >"$work/ruby.out" 2>"$work/ruby.err" &
  ruby_pid=$!
  set +m
  started_pids+=("$ruby_pid")
}
await_modal() {
  wid=$(await_window --onlyvisible --name '^Modal') ||
    fail "no window titled \"Modal...\" appeared"
}

# Idle: a modeless dialog while the plug-in sleeps, then a modal one, first alone, then
# with the mouse resting on its edit box.
start_plugin 12
await_window --onlyvisible --name '^Modeless' >/dev/null || fail "no modeless dialog appeared"
expect_idle "an idle modeless dialog"
await_modal
expect_idle "an idle modal dialog"
xdotool mousemove --window "$wid" 60 40
expect_idle "an idle modal dialog with the mouse on it"
kill "$ruby_pid"
expect_ended "SIGTERM" 143
echo "idle dialogs used under 1 % of a processor"

# Signals: the exception reaches the plug-in, the dialog is no longer up and its variable
# unchanged (Cancel's way), and the process ends by the signal.
for case in "TERM 143 SignalException" "INT 130 Interrupt"; do
  read -r signal status exception <<<"$case"
  start_plugin
  await_modal
  kill -s "$signal" "$ruby_pid"
  expect_ended "SIG$signal" "$status"
  grep -qx "ended by $exception" "$work/ruby.out" || fail "SIG$signal did not reach the plug-in as $exception"
  grep -qx "up false name before" "$work/ruby.out" || fail "the dialog did not end as Cancel on SIG$signal"
done
echo "SIGTERM and SIGINT ended a process waiting in a modal dialog within a second"

# The end of the X server: the modal dialog's run answers Cancel (2) and the plug-in ends.
start_plugin
await_modal
end_display_under_the_plugin "$xvfb_pid" "X server"
echo "the end of the X server ended the waiting dialog as Cancel and the plug-in went on headless"

# SIGTERM and the end of the X server at once: each try on a server of its own. The process
# ends by the signal, or by its own end where the lost display came first.
for try in 1 2 3 4 5 6 7 8 9 10; do
  rm -f "$work/display"
  start_display
  start_plugin
  await_modal
  kill "$xvfb_pid" "$ruby_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  forget_process "$xvfb_pid"
  wait_for gone "$ruby_pid" || fail "try $try: the plug-in still ran after SIGTERM as the X server ended"
  status=0
  wait "$ruby_pid" || status=$?
  forget_process "$ruby_pid"
  [ "$status" = 143 ] || [ "$status" = 0 ] || fail "try $try: the plug-in ended with status $status"
done
echo "SIGTERM as the X server ended ended the plug-in in 10 tries of 10"
