#!/usr/bin/env bash
# The dialog keyboard on a virtual display without a window manager, in a plug-in's
# modeless dialog with tab pages (ab_keys) and a modal one (ab_keys_modal) that keys_probe
# opens, and fills as a host does. Both open with their OK (is_default) focused and marked,
# so Space right away presses it; the first Tab goes on from OK to Cancel. In ab_keys: Alt
# with the letter a label marks gives the multi-line edit box the keyboard; Shift+Tab goes
# back to the tab strip, where Right runs the tab command for the next page and
# Ctrl+PageDown turns round to the first as a click on its tab does; Ctrl+Tab types a tab
# into the edit box and Tab leaves it; Alt+K toggles the check box "&Keep" and types no
# "k"; Tab reaches the value box's number field, where a typed 7 lands in its variable and
# Enter runs nothing, then its spin button and the list view, where Down selects the next
# row; Enter in the tree and in an edit box without an Enter list runs nothing and leaves
# the dialog open, Enter in the edit box with one runs it, and Tab to OK and Enter closes
# it as OK. In ab_keys_modal Enter in its edit box leaves it open and Enter on OK closes
# it. Each step waits for the state the one before it leads to. Pictures of the dialogs
# are kept in LUMIVANE_KEYS_PICTURES when that names a folder. Skipped (77) only where
# Xvfb is not installed.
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
# The probe with the dialog `$1`, titled `$2`, up and holding the keyboard.
open_dialog() {
  : >"$work/probe.out"
  timeout 300 "$probe" "$fixtures/commands" "$1" >"$work/probe.out" 2>"$work/probe.err" &
  probe_pid=$!
  started_pids+=("$probe_pid")
  wait_for told_times "ok $1" 1 || fail "the probe did not open $1"
  wid=$(await_window --onlyvisible --name "^$2") || fail "no window titled \"$2\" appeared"
  wait_for keyboard_with_dialog || fail "$1 did not get the keyboard"
}
# The last key closed the dialog as OK (`$1` says how) and the probe ended.
closed_by_ok() {
  wait_for gone "$probe_pid" || fail "$1 did not close the dialog"
  wait "$probe_pid" || fail "the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "closed by 1" "$work/probe.out" || fail "$1 did not close the dialog as OK"
}

# Space right after each dialog opens presses its OK; the one with pages opens with OK
# focused (its focus mark is in the picture).
open_dialog ab_keys Keys
wait_for told_times "files row 0" 1 || fail "the list view's first row was not selected"
grep -qx "start focus IDOK BUTTON" "$work/probe.out" || fail "ab_keys did not open with its OK focused"
picture opened-with-pages
xdotool key space
closed_by_ok "Space right after ab_keys opened"
open_dialog ab_keys_modal "Modal keys"
picture modal-opened
xdotool key space
closed_by_ok "Space right after ab_keys_modal opened"

open_dialog ab_keys Keys
wait_for told_times "files row 0" 1 || fail "the list view's first row was not selected"
keys_until "focus IDCANCEL BUTTON" Tab
keys_until "focus notes EDIT" alt+n
keys_until "focus pages SYSTABCONTROL32" shift+Tab
picture tab-strip
keys_until "iab_page 1" Right
keys_until "iab_page 0" ctrl+Next
keys_until "focus notes EDIT" Tab
xdotool type --delay 20 "one"
xdotool key --delay 20 ctrl+Tab
xdotool type --delay 20 "two"
picture notes-with-tab
keys_until "focus keep BUTTON" Tab
keys_until "bab_keep 1" alt+k
keys_until "focus copies EDIT" Tab
xdotool type --delay 20 "7"
xdotool key Return
keys_until "focus copies MSCTLS_UPDOWN32" Tab
picture spin-button
keys_until "focus files SYSLISTVIEW32" Tab
keys_until "files row 1" Down
keys_until "focus tree SYSTREEVIEW32" Tab
picture tree
xdotool key Return
keys_until "focus find EDIT" Tab
keys_until "iab_found 1" Return
keys_until "focus title EDIT" Tab
xdotool key Return
keys_until "focus IDOK BUTTON" Tab
[ "$(told "iab_found 1")" = 1 ] || fail "Enter elsewhere ran the Enter list of the find box"
xdotool key Return
closed_by_ok "Enter on OK"
grep -qx "notes $(printf 'one\ttwo' | od -An -tx1 | tr -d ' \n')" "$work/probe.out" ||
  fail "the multi-line edit box does not hold \"one<tab>two\" (Ctrl+Tab types a tab, Tab leaves it)"
grep -qx "keep 1" "$work/probe.out" || fail "Alt+K did not leave the check box \"&Keep\" checked"
grep -qx "copies 7" "$work/probe.out" || fail "the 7 typed into the value box's field is not in its variable"
grep -qx "page name " "$work/probe.out" || fail "a marked letter was typed into the page"

open_dialog ab_keys_modal "Modal keys"
keys_until "focus IDCANCEL BUTTON" Tab
keys_until "focus title EDIT" Tab
xdotool key Return
keys_until "focus IDOK BUTTON" Tab
xdotool key Return
closed_by_ok "Enter on the modal dialog's OK"
echo "Tab, Ctrl+Tab, Alt with marked letters, the tab strip's keys, Down in the list view, Space and Enter answered as in the platform's dialogs"
