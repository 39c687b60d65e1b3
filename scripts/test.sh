#!/usr/bin/env bash
# Sets everything up on a Debian 12 machine, builds, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j"$(nproc)"
# The window test needs a display; a virtual one serves when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run > /dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset dev
else
    ctest --preset dev
fi
