#!/usr/bin/env bash
# Installs what the extension needs, builds only the extension, and runs the sample plug-in
# the way the host would load it. The test programs and their tools are scripts/test.sh's.
# The sample runs in a home of its own, build/sample_home, emptied first: it reads and
# writes none of the user's settings, log file, Documents or temporary files. With
# --real-home it runs in the user's own home folders instead.
# Usage: scripts/run_example.sh [--real-home]
set -euo pipefail
cd "$(dirname "$0")/.."

real_home=no
case "${1:-}" in
  "") ;;
  --real-home) real_home=yes ;;
  *) echo "usage: scripts/run_example.sh [--real-home]" >&2; exit 2 ;;
esac

scripts/setup.sh build
if [ "$real_home" = no ]; then
  home="$PWD/build/sample_home"
  # On the desktop the display's X authority stays the user's own.
  if [ -z "${XAUTHORITY:-}" ] && [ -f "$HOME/.Xauthority" ]; then export XAUTHORITY="$HOME/.Xauthority"; fi
  rm -rf "$home"
  mkdir -p "$home/tmp"
  export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DOCUMENTS_DIR="$home/Documents" TMPDIR="$home/tmp"
  echo "sample: runs in $home (scripts/run_example.sh --real-home: in your own home)"
fi
exec ruby examples/sample_plugin/run.rb build/ext
