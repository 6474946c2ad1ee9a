#!/usr/bin/env bash
# Edit boxes as a person uses them on a virtual display, once without a window manager and
# once with openbox: a click between "hel" and "lo" of "hello world" and a typed letter
# lands there; a double click on "world" and typing replace the word; a click between two
# words of a multi-line box's second row shows the caret there (the pictures of the dialog
# before and after the click differ in that row by that one column of pixels) and puts the
# typed letter there; a drag over a word and typing replace it. Skipped (77) only
# where Xvfb is not installed.
# Usage: screen_edit_test.sh <edit_probe program>
set -euo pipefail
probe=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
probe_display

wrote() { grep -qxF "$1" "$work/probe.out"; }
expect() { wait_for wrote "$1" || fail "$desktop: $2 (the probe wrote: $(tail -n 3 "$work/probe.out" | tr '\n' ' '))"; }
click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; }
picture() { xwd -silent -id "$wid" >"$work/$1.xwd"; }
# Where the row's band of the dialog's picture differs from the one taken before the click,
# as WIDTHxHEIGHT+X+Y: a caret is one column at the point clicked.
caret_seen() {
  picture after
  changed=$(/usr/bin/convert "xwd:$work/before.xwd" "xwd:$work/after.xwd" -crop "10000x12+0+$((row_y - 6))" +repage \
    -compose difference -composite -format '%@' info:)
  [[ "$changed" == 1x*+"$row_x"+* ]]
}

run_probe() {
  desktop=$1
  start_probe "$probe" "Edit probe"
  read -r gap_x gap_y <<<"$(where gap)"
  read -r word_x word_y <<<"$(where word)"
  read -r row_x row_y <<<"$(where row)"
  read -r first_x first_y <<<"$(where first_start)"
  read -r first_end_x first_end_y <<<"$(where first_end)"
  read -r ok_x ok_y <<<"$(where ok)"

  click_at "$gap_x" "$gap_y"
  xdotool type --delay 30 X
  expect "line helXlo world" "the letter typed after a click between two letters did not arrive there"
  xdotool mousemove --window "$wid" "$word_x" "$word_y" click --repeat 2 --delay 80 1
  xdotool type --delay 30 there
  expect "line helXlo there" "typing after a double click on a word did not replace it"

  picture before
  click_at "$row_x" "$row_y"
  wait_for caret_seen || fail "$desktop: no caret showed where the multi-line box was clicked (the picture changed at $changed)"
  xdotool type --delay 30 -
  expect "lines first row|second- row|third row" "the letter typed after a click in the second row did not arrive there"

  xdotool mousemove --window "$wid" "$first_x" "$first_y" mousedown 1 sleep 0.1 \
    mousemove --window "$wid" "$first_end_x" "$first_end_y" sleep 0.1 mouseup 1
  xdotool type --delay 30 1st
  expect "lines 1st row|second- row|third row" "typing after a drag over a word did not replace it"

  click_at "$ok_x" "$ok_y"
  wait "$probe_pid" || fail "$desktop: the probe ended with status $?"
  forget_process "$probe_pid"
  wrote "answer 1" || fail "$desktop: the dialog did not end with OK"
  echo "$desktop: a click, a double click and a drag put the typed text where the person aimed"
}

run_probe "without a window manager"
start_window_manager
run_probe "with openbox"
