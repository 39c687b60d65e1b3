#!/usr/bin/env bash
# The web build: installs what it needs from Debian, builds the wasm libraries from Debian's source
# packages (cached outside the checkout by their versions), and builds the page into build/web/page/.
# Serve that folder with any static file server, e.g. python3 -m http.server -d build/web/page 8080.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get source needs source entries for the archive the machine already uses.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    sources=/etc/apt/sources.list.d/debian.sources
    if [ -f "$sources" ]; then
        sed 's/^Types: deb$/Types: deb-src/' "$sources" | $sudo tee /etc/apt/sources.list.d/zibbet-web-src.sources >/dev/null
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | $sudo tee /etc/apt/sources.list.d/zibbet-web-src.list >/dev/null
    fi
    $sudo apt-get update
fi
packages=(emscripten binaryen chromium fonttools dpkg-dev cmake pkg-config fonts-nanum nodejs)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

ZIBBET_WEB_DEPS="$(bash scripts/web/build-deps.sh | tail -n 1)"
export ZIBBET_WEB_DEPS
cmake --preset web
cmake --build --preset web -j"$(nproc)"
wasm=build/web/page/zibbet.wasm
echo "web: the page is in build/web/page/ ($wasm: $(stat -c %s "$wasm") bytes, $(gzip -9c "$wasm" | wc -c) with gzip -9)"
