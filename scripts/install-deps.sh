#!/usr/bin/env bash
# Installs the Debian 12 packages the game builds and runs with, when any is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if ! dpkg -s $(cat scripts/packages.txt) > /dev/null 2>&1; then
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $(cat scripts/packages.txt)
fi
