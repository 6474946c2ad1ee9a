#!/usr/bin/env bash
# The windows' order and activation as the desktop's, on a virtual display without a
# window manager and with openbox, as a person sees them. Three dialogs overlap: an owner,
# a dialog it owns and one of nobody's. The owned dialog names its owner in
# WM_TRANSIENT_FOR; a click on a dialog brings it to the front, the owner with the dialog
# it owns above it, and the owned dialog stays above its owner whichever of the two is
# clicked. Another program takes the keyboard: the open drop-down list closes (also when
# the program grabs the keyboard, and the next click then reaches the dialog), the
# dialog's caption turns inactive, keys typed there do not reach the dialog, and a click
# back on an empty spot of the dialog makes it active again and gives the typing to the
# edit box that had it. A plug-in shows the wait dialog and works in long
# calls into the library: pictures taken during them show the dialog drawn, text and bar
# as the plug-in last set them, as the host's loop draws them afterwards.
# Skipped (77) only where Xvfb is not installed.
# Usage: screen_order_test.sh <order_probe program> <extension folder> <keyboard_grab program>
set -euo pipefail
probe=$1 ext_dir=$2 grabber=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display
plugin_env

# A dialog of ours that is on the desktop (mapped), by its title.
named() { find_window --onlyvisible --name "^$1\$"; }
# Our dialogs as the desktop stacks them, bottom to top: the window manager's list, or
# without one the root's children (which xwininfo writes top first).
stacking() {
  local ids id out=()
  if window_manager_running; then
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g')
  else
    ids=$(xwininfo -root -children | awk '$1 ~ /^0x/ {print $1}' | tac)
  fi
  for id in $ids; do
    case $((id)) in
    "$owner") out+=(owner) ;; "$owned") out+=(owned) ;; "$other") out+=(other) ;;
    esac
  done
  echo "${out[*]}"
}
stacked_as() { [ "$(stacking)" = "$1" ]; }
click_on() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
both_side_dialogs() { [ -n "$(named 'Order owned')" ] && [ -n "$(named 'Order other')" ]; }
# A point of the owner's caption bar, right of its title.
caption_colour() { xwd -id "$owner" | convert xwd:- -format '%[pixel:p{200,6}]' info:; }
caption_is() { [ "$(caption_colour)" = "$1" ]; }
caption_is_not() { [ "$(caption_colour)" != "$1" ]; }

run_order() {
  desktop=$1
  start_probe "$probe" "Order owner"
  owner=$wid
  wait_for both_side_dialogs || fail "$desktop: the side dialogs did not open"
  owned=$(named 'Order owned') other=$(named 'Order other')

  local owner_hex
  owner_hex=$(printf '0x%x' "$owner")
  xprop -id "$owned" WM_TRANSIENT_FOR | grep -q "# $owner_hex\$" ||
    fail "$desktop: the owned dialog does not name its owner: $(xprop -id "$owned" WM_TRANSIENT_FOR)"
  ! xprop -id "$other" WM_TRANSIENT_FOR | grep -q "# $owner_hex\$" || fail "$desktop: the dialog of nobody's names the owner"

  # Each click brings the dialog up; the owned one stays above its owner.
  read -r ex ey <<<"$(where empty)"
  read -r ox oy <<<"$(where owned_free)"
  read -r tx ty <<<"$(where other_free)"
  local step expected
  for step in "other:owner owned other" "owner:other owner owned" "other:owner owned other" "owned:other owner owned"; do
    expected=${step#*:}
    case ${step%%:*} in
    owner) click_on "$owner" "$ex" "$ey" ;; owned) click_on "$owned" "$ox" "$oy" ;; other) click_on "$other" "$tx" "$ty" ;;
    esac
    wait_for stacked_as "$expected" || fail "$desktop: after a click on the ${step%%:*} dialog the desktop stacks \"$(stacking)\", not \"$expected\""
  done

  # The drop-down list closes when another program takes the keyboard.
  read -r cx cy <<<"$(where colour)"
  click_on "$owner" "$cx" "$cy"
  wait_for told_times dropped 1 || fail "$desktop: the drop-down list did not open"
  start_other_program
  other_takes_keyboard
  wait_for told_times closed 1 || fail "$desktop: the drop-down list stayed open when another program took the keyboard"
  # ... and when another program grabs the keyboard, the X focus staying with the dialog.
  # Once it let go, the first click does what a click does (below: the edit box takes the
  # keyboard).
  click_on "$owner" "$cx" "$cy"
  wait_for told_times dropped 2 || fail "$desktop: the drop-down list did not open again"
  "$grabber" >"$work/grab.out" 2>&1 &
  local grab_pid=$!
  started_pids+=("$grab_pid")
  wait_for grep -qx grabbed "$work/grab.out" || fail "$desktop: the keyboard was not grabbed: $(cat "$work/grab.out")"
  wait_for told_times closed 2 || fail "$desktop: the drop-down list stayed open when another program grabbed the keyboard"
  kill "$grab_pid"
  wait "$grab_pid" 2>/dev/null || true
  forget_process "$grab_pid"

  # Typing: into the edit box, then in the other program, then after a click on an empty
  # spot of the dialog: the edit box has the keyboard again.
  # The caption shows it: drawn as inactive while the other program has the keyboard.
  read -r x y <<<"$(where edit)"
  click_on "$owner" "$x" "$y"
  xdotool type --delay 30 "ab"
  wait_for keyboard_with "$owner" || fail "$desktop: a click on the edit box left the keyboard elsewhere"
  local active
  active=$(caption_colour)
  other_takes_keyboard
  wait_for caption_is_not "$active" || fail "$desktop: the caption stayed active when another program took the keyboard"
  xdotool type --delay 30 "zz"
  click_on "$owner" "$ex" "$ey"
  wait_for keyboard_with "$owner" || fail "$desktop: a click back on the dialog left the keyboard elsewhere"
  wait_for caption_is "$active" || fail "$desktop: the caption was not drawn active again after a click back"
  xdotool type --delay 30 "c"
  read -r x y <<<"$(where ok)"
  click_on "$owner" "$x" "$y"
  wait "$probe_pid" || fail "$desktop: the probe ended with status $?"
  forget_process "$probe_pid"
  grep -qx "answer 1" "$work/probe.out" || fail "$desktop: the dialog did not end with OK"
  grep -qx "text abc" "$work/probe.out" || fail "$desktop: the edit box holds \"$(sed -n 's/^text //p' "$work/probe.out")\", not \"abc\""
  kill "${started_pids[-1]}"
  echo "$desktop: the owned dialog named its owner and stayed above it, clicks raised the dialogs; another program closed the drop-down list and its keys stayed there; a click back gave the edit box its keyboard again"
}

# The wait dialog during the plug-in's long calls, against what the host's loop draws once
# the plug-in idles in Ruby: the picture of the second long call is that one exactly, the
# first differs from it in the text and bar that changed. Each part of the plug-in lasts
# until its picture is taken.
run_wait() {
  desktop=$1
  shown_on_failure=("$work/ruby.out" "$work/ruby.err")
  rm -f "$work"/go[123]
  env "${ruby_env[@]}" timeout -k 5 300 ruby -W0 "$here/wait_dialog_plugin.rb" "$ext_dir" "$work" >"$work/ruby.out" 2>"$work/ruby.err" &
  local ruby_pid=$!
  started_pids+=("$ruby_pid")
  shoot() {
    local w
    w=$(named Working)
    [ -n "$w" ] || return 1
    xwd -id "$w" | convert xwd:- "$work/$1.png"
  }
  same_pictures() { [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" = 0 ]; }
  drawn() { [ "$(convert "$work/$1.png" -format %k info:)" -gt 10 ]; }
  # The picture of a part, taken once the plug-in has reached it and the dialog is on the
  # desktop and drawn (a window manager maps it in its own time); then the part may end.
  take() {
    wait_for grep -qx "$1" "$work/ruby.out" || fail "$desktop: the plug-in did not reach \"$1\""
    wait_for eval "shoot $2 && drawn $2" || fail "$desktop: the wait dialog is not drawn on the desktop at \"$1\""
  }
  take "long 1" first
  touch "$work/go1"
  take "long 2" second
  touch "$work/go2"
  take idle idle
  # While the plug-in idles, the host's loop draws what changed: the same picture.
  wait_for eval 'shoot idle && same_pictures second idle' ||
    fail "$desktop: the wait dialog during the long call is not the one drawn afterwards"
  touch "$work/go3"
  wait "$ruby_pid" || fail "$desktop: the plug-in ended with status $?"
  forget_process "$ruby_pid"
  [ "$(compare -metric AE "$work/first.png" "$work/idle.png" null: 2>&1)" != 0 ] ||
    fail "$desktop: the wait dialog's first picture is the last one: its text and bar did not change"
  echo "$desktop: the wait dialog was drawn during the long calls, its text and bar changed as the plug-in set them"
}

run_order "without a window manager"
run_wait "without a window manager"
start_window_manager
run_order "with openbox"
run_wait "with openbox"
