#!/usr/bin/env bash
# Sets up, builds, and runs the sample plug-in the way the host would load it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec ruby examples/sample_plugin/run.rb build/ext
