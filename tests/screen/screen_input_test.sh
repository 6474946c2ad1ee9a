#!/usr/bin/env bash
# A person's mouse and keyboard on a dialog that a Ruby plug-in opens, on a virtual
# display without a window manager and then with one (openbox): the mouse resting on the
# edit box until its hover tip shows, a click into the box that closes the tip, typing
# with letters outside ASCII, Ctrl+A, Ctrl+C and Ctrl+V, three quick
# clicks on the spin button's upper half, and OK. The variables hold the typed text and
# the value stepped three times.
# The tip never takes the keyboard; a UTF-8 locale changes nothing. Skipped (77) only
# where Xvfb is not installed.
# Usage: screen_input_test.sh <extension folder> <fixtures folder>
set -euo pipefail
ext_dir=$1 fixtures=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
shown_on_failure=("$work/ruby.out" "$work/ruby.err")

start_display
plugin_env

# Where the dialog's parts are, in its window: the edit box, the spin button's upper
# half, OK (the layout of ab_typing.dcl).
edit_at=(130 36) spin_up_at=(203 56) ok_at=(140 90)

visible_windows() { search_windows --onlyvisible --name ''; }
# A window of ours besides the dialog: the hover tip.
tip_window() {
  local w
  for w in $(visible_windows); do
    [ "$w" != "$wid" ] && xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"ruby' && { echo "$w"; return 0; }
  done
  return 1
}
tip_shown() { tip_window >/dev/null; }
tip_gone() { ! tip_window >/dev/null; }
keyboard_with_dialog() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$wid" ]; }

run_case() {
  local desktop=$1 locale=$2
  env "${ruby_env[@]}" LC_ALL="$locale" timeout -k 5 60 ruby -W0 "$here/typing_plugin.rb" "$ext_dir" "$fixtures/commands" \
    >"$work/ruby.out" 2>"$work/ruby.err" &
  ruby_pid=$!
  started_pids+=("$ruby_pid")
  wid=$(await_window --onlyvisible --name '^Typing') ||
    fail "$desktop: no window titled \"Typing...\" appeared"
  # The person's keyboard has the letters typed below on keys of their own. (Set while
  # the plug-in is connected: Xvfb forgets it when its last client leaves.)
  setxkbmap de || fail "the German keyboard layout cannot be set (setxkbmap)"

  # The mouse rests on the edit box until its tip shows; a click into the box closes the tip
  # (so the click has been taken before the typing starts: a window manager may hold a
  # press back for a moment while the moves after it go on).
  xdotool mousemove --window "$wid" "${edit_at[@]}"
  wait_for tip_shown || fail "$desktop: no hover tip showed while the mouse rested on the edit box"
  keyboard_with_dialog || fail "$desktop: the hover tip took the keyboard"
  xdotool click 1
  wait_for tip_gone || fail "$desktop: the hover tip stayed after a click into the edit box"
  keyboard_with_dialog || fail "$desktop: the keyboard did not stay with the dialog when the tip closed"
  xdotool type --delay 20 "Grüße aus Köln €5 ok"
  # The whole text copied and pasted once more at its end.
  xdotool key --delay 20 ctrl+a ctrl+c End ctrl+v

  xdotool mousemove --window "$wid" "${spin_up_at[@]}" click --repeat 3 --delay 150 1
  xdotool mousemove --window "$wid" "${ok_at[@]}" click 1
  wait "$ruby_pid" || fail "$desktop: the plug-in ended with status $?"
  forget_process "$ruby_pid"
  grep -qx "answer 1" "$work/ruby.out" || fail "$desktop: the dialog did not end with OK"
  grep -qx "text Grüße aus Köln €5 okGrüße aus Köln €5 ok" "$work/ruby.out" || fail "$desktop: the edit box's variable does not hold the typed text"
  grep -qx "copies 5" "$work/ruby.out" || fail "$desktop: three clicks on the spin button did not step 2 to 5"
  echo "$desktop: the typed and pasted text reached the variable after the tip showed and a click closed it; three clicks stepped three times"
}

# The plug-in once in the plain locale, once in a UTF-8 one (where the window's title must
# still be readable to tools that look for it by name).
run_case "without a window manager" C
start_window_manager
run_case "with openbox" C.UTF-8
