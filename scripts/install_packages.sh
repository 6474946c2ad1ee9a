#!/usr/bin/env bash
# Installs the Debian packages named as arguments, through sudo unless run as root.
# Usage: scripts/install_packages.sh [package...]   (nothing to do without arguments)
set -euo pipefail
(($#)) || exit 0
echo "Installing missing packages: $*"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "$@"
