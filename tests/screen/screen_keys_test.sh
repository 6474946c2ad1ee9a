#!/usr/bin/env bash
# The dialog keyboard on a virtual display without a window manager, in a modeless dialog
# that a Ruby plug-in opens: Alt with the letter a label marks gives the multi-line edit
# box the keyboard; Shift+Tab goes back to the tab strip, where Ctrl+PageDown turns the
# page as a click on its tab does; Ctrl+Tab types a tab into the edit box and Tab leaves
# it; Alt+K toggles the check box "&Keep" and types no "k"; Tab reaches the value box's
# number field, where a typed 7 lands in its variable, and goes on through the spin
# button and the list view to the tree; Enter there presses the default button (OK).
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_keys_test.sh <extension folder> <fixtures folder>
set -euo pipefail
ext_dir=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/ruby.out" "$work/ruby.err")

start_display
plugin_env

env "${ruby_env[@]}" timeout -k 5 60 ruby -W0 "$here/keys_plugin.rb" "$ext_dir" "$fixtures/commands" \
  >"$work/ruby.out" 2>"$work/ruby.err" &
ruby_pid=$!
started_pids+=("$ruby_pid")
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Keys' | head -n 1) || fail "no window titled \"Keys\" appeared"
keyboard_with_dialog() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
wait_for keyboard_with_dialog || fail "the dialog did not get the keyboard"

xdotool key --delay 20 alt+n shift+Tab ctrl+Next Tab
xdotool type --delay 20 "one"
xdotool key --delay 20 ctrl+Tab
xdotool type --delay 20 "two"
xdotool key --delay 20 Tab
xdotool type --delay 20 "z"
xdotool key --delay 20 alt+k Tab
xdotool type --delay 20 "7"
# The spin button, the list view, the tree.
xdotool key --delay 20 Tab Tab Tab Return
wait_for gone "$ruby_pid" || fail "Enter did not close the dialog through its default button"
wait "$ruby_pid" || fail "the plug-in ended with status $?"
forget_process "$ruby_pid"
grep -qx "notes $(printf 'one\ttwo' | od -An -tx1 | tr -d ' \n')" "$work/ruby.out" ||
  fail "the multi-line edit box does not hold \"one<tab>two\" (Ctrl+Tab types a tab, Tab leaves it)"
grep -qx "keep true" "$work/ruby.out" || fail "Alt+K did not toggle the check box \"&Keep\""
grep -qx "copies 7" "$work/ruby.out" || fail "Tab did not reach the value box's field, or 7 did not land in its variable"
grep -qx "page 1 ab_keys_two" "$work/ruby.out" || fail "Ctrl+PageDown did not turn to the second page"
grep -qx "page name " "$work/ruby.out" || fail "a marked letter was typed into the page"
grep -qx "ok 1" "$work/ruby.out" || fail "the dialog was not closed by OK"
echo "Tab, Ctrl+Tab, Alt with marked letters, Ctrl+PageDown and Enter answered as in the platform's dialogs"
