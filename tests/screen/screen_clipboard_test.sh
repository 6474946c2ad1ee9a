#!/usr/bin/env bash
# The desktop's clipboard in the screen mode: the person presses the text viewer's Copy
# button, and another program (xclip) pastes the viewer's whole text, letters outside ASCII
# and line ends as the viewer holds them; what another program copies, an edit box takes
# with Ctrl+V. Skipped (77) only where Xvfb is not installed.
# Usage: screen_clipboard_test.sh <extension folder>
set -euo pipefail
ext_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/screen_lib.sh"
command -v xclip >/dev/null || fail "xclip is not installed (scripts/setup.sh --tests installs it)"
shown_on_failure=("$work/ruby.out" "$work/ruby.err")
start_display
plugin_env

text=$'Walls 12\nRoof tiles 3\nFaçade 1'
env "${ruby_env[@]}" LC_ALL=C.UTF-8 timeout 300 ruby -W0 "$here/copying_plugin.rb" "$ext_dir" "$text" \
  >"$work/ruby.out" 2>"$work/ruby.err" &
ruby_pid=$!
started_pids+=("$ruby_pid")
gone_from_screen() { no_window --onlyvisible --name "$1"; }
wid=$(await_window --name '^Statistics$') || fail "the text viewer did not appear"

# The bottom row, 20 pixels above the window's lower edge: the search field from the left
# edge, Find, then Copy at 190 pixels and OK at 245 (the viewer's first size). After Copy
# the viewer says it copied the list, and the clipboard is served while that box waits.
eval "$(xdotool getwindowgeometry --shell "$wid")"
row=$((HEIGHT - 20))
xdotool mousemove --window "$wid" 190 "$row" click 1
await_window --name '^Copy Statistics$' >/dev/null || fail "no box said the list was copied"
printf '%s' "$text" | sed 's/$/\r/; $ s/\r$//' >"$work/expected"
wait_for sh -c "timeout 10 xclip -o -selection clipboard >'$work/pasted' 2>/dev/null" || fail "xclip read no clipboard"
cmp -s "$work/expected" "$work/pasted" ||
  fail "the clipboard held $(od -c "$work/pasted" | head -5), not the viewer's text"
echo "the text viewer's Copy put its text where xclip pastes it"

# Another program's text goes into the viewer's search field with Ctrl+V, and Find selects
# its first hit: Copy then copies the whole text again, unchanged by the search. Copy's box
# shows once the keys before were taken, and no box said that the search found nothing.
xdotool key Return
wait_for gone_from_screen '^Copy Statistics$' || fail "the box that said the list was copied stayed"
printf 'Roof' | xclip -i -selection clipboard
xdotool mousemove --window "$wid" 60 "$row" click 1
xdotool key ctrl+v Return
xdotool mousemove --window "$wid" 190 "$row" click 1
await_window --onlyvisible --name '^Copy Statistics$' >/dev/null ||
  fail "no box said the list was copied after the search"
no_window --name '^Find Text$' || fail "the pasted search text found nothing"
wait_for sh -c "timeout 10 xclip -o -selection clipboard >'$work/pasted' 2>/dev/null" || fail "xclip read no clipboard"
cmp -s "$work/expected" "$work/pasted" || fail "the search changed the text that Copy copies"
xdotool key Return
wait_for gone_from_screen '^Copy Statistics$' || fail "the box that said the list was copied stayed"
xdotool mousemove --window "$wid" 245 "$row" click 1
expect_ended "the click on OK" 0
grep -qx closed "$work/ruby.out" || fail "the viewer did not close"
echo "an edit box took another program's text with Ctrl+V"
