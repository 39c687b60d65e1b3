#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds an optimised game, and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j"$(nproc)" --target zibbet
exec ./build/release/zibbet "$@"
