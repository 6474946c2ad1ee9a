#!/usr/bin/env bash
# Installs what the extension needs, builds only the extension, and runs the sample plug-in
# the way the host would load it. The test programs and their tools are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec ruby examples/sample_plugin/run.rb build/ext
