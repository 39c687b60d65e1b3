#!/usr/bin/env bash
# The web build's checks: builds it (scripts/web.sh), runs the unit and scenario tests under node,
# compares a simulated day with the native build's, and plays the page in headless Chromium.
# Needs the native build of scripts/test.sh (build/dev) for the comparison.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/web.sh
export NODE_PATH=/usr/share/nodejs
ctest --preset web

# The same day, auto-played, gives the same hourly table natively and in wasm; only the timings differ.
native=build/dev/zibbet
if [ ! -x "$native" ]; then
    echo "web-test: $native is missing; run scripts/test.sh first" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/native" "$work/web"
untimed() { grep -v -e '^frames: ' -e '^start to the first frame' -e '^frame time' "$1"; }
"$native" --headless --simulate 86400 --auto --data-dir "$work/native" >"$work/native.txt" &
node --no-experimental-fetch build/web/zibbet.js --headless --simulate 86400 --auto --data-dir "$work/web" >"$work/web.txt"
wait $!
if ! diff <(untimed "$work/native.txt") <(untimed "$work/web.txt"); then
    echo "web-test: the simulated day differs between the native and the wasm build" >&2
    exit 1
fi
echo "web-test: the simulated day is the same in both builds ($(untimed "$work/web.txt" | wc -l) lines)"
grep '^frames: ' "$work/web.txt" | sed 's/^/web-test: wasm under node: /'

# The page in Chromium; its battle is compared with the native game's.
(cd web/e2e && npm ci --no-audit --no-fund && ZIBBET_NATIVE="$PWD/../../$native" node --test)
