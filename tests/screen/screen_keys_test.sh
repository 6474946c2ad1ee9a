#!/usr/bin/env bash
# The dialog keyboard on a virtual display without a window manager, in a plug-in's
# modeless dialog (ab_keys) that keys_probe opens and fills as a host does: Alt with the
# letter a label marks gives the multi-line edit box the keyboard; Shift+Tab goes back to
# the tab strip, where Right runs the tab command for the next page and Ctrl+PageDown
# turns round to the first as a click on its tab does; Ctrl+Tab types a tab into the edit
# box and Tab leaves it; Alt+K toggles the check box "&Keep" and types no "k"; Tab reaches
# the value box's number field, where a typed 7 lands in its variable, then its spin
# button and the list view, where Down selects the next row; Enter in the tree presses the
# default button (OK). Each step waits for the state the one before it leads to. Pictures
# of the dialog are kept in LUMIVANE_KEYS_PICTURES when that names a folder. Skipped (77)
# only where Xvfb is not installed.
# Usage: screen_keys_test.sh <keys_probe program> <fixtures folder>
set -euo pipefail
probe=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display
# The dialog keeps its place in the profile: a home of the test's own.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"

keyboard_with_dialog() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }
picture() {
  [ -n "${LUMIVANE_KEYS_PICTURES:-}" ] || return 0
  mkdir -p "$LUMIVANE_KEYS_PICTURES"
  xwd -id "$wid" -display "$DISPLAY" | convert xwd:- "$LUMIVANE_KEYS_PICTURES/$1.png"
}
# Presses keys (xdotool's names), then waits until the probe told the line `$1` once more
# than before.
keys_until() {
  local line=$1 before
  shift
  before=$(told "$line")
  xdotool key --delay 20 "$@"
  wait_for told_times "$line" $((before + 1)) || fail "after $*: the probe did not tell \"$line\""
}

timeout 300 "$probe" "$fixtures/commands" >"$work/probe.out" 2>"$work/probe.err" &
probe_pid=$!
started_pids+=("$probe_pid")
wait_for told_times "ok ab_keys" 1 || fail "the probe did not open its dialog"
wid=$(await_window --onlyvisible --name '^Keys') ||
  fail "no window titled \"Keys\" appeared"
wait_for keyboard_with_dialog || fail "the dialog did not get the keyboard"
wait_for told_times "files row 0" 1 || fail "the list view's first row was not selected"

keys_until "focus notes EDIT" alt+n
keys_until "focus pages SYSTABCONTROL32" shift+Tab
picture tab-strip
keys_until "iab_page 1" Right
keys_until "iab_page 0" ctrl+Next
keys_until "focus notes EDIT" Tab
xdotool type --delay 20 "one"
xdotool key --delay 20 ctrl+Tab
xdotool type --delay 20 "two"
keys_until "focus keep BUTTON" Tab
keys_until "bab_keep 1" alt+k
keys_until "focus copies EDIT" Tab
xdotool type --delay 20 "7"
keys_until "focus copies MSCTLS_UPDOWN32" Tab
picture spin-button
keys_until "focus files SYSLISTVIEW32" Tab
keys_until "files row 1" Down
keys_until "focus tree SYSTREEVIEW32" Tab
picture tree
xdotool key Return
wait_for gone "$probe_pid" || fail "Enter did not close the dialog through its default button"
wait "$probe_pid" || fail "the probe ended with status $?"
forget_process "$probe_pid"
grep -qx "notes $(printf 'one\ttwo' | od -An -tx1 | tr -d ' \n')" "$work/probe.out" ||
  fail "the multi-line edit box does not hold \"one<tab>two\" (Ctrl+Tab types a tab, Tab leaves it)"
grep -qx "keep 1" "$work/probe.out" || fail "Alt+K did not leave the check box \"&Keep\" checked"
grep -qx "copies 7" "$work/probe.out" || fail "the 7 typed into the value box's field is not in its variable"
grep -qx "page name " "$work/probe.out" || fail "a marked letter was typed into the page"
grep -qx "closed by 1" "$work/probe.out" || fail "the dialog was not closed by OK"
echo "Tab, Ctrl+Tab, Alt with marked letters, the tab strip's keys, Down in the list view and Enter answered as in the platform's dialogs"
