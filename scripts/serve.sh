#!/usr/bin/env bash
# Sets up and starts zibbet-server on SQLite: installs the Debian packages, builds the release preset
# and serves on 127.0.0.1:8787 until Ctrl-C or SIGTERM. Data: $XDG_DATA_HOME/zibbet-server (or
# ~/.local/share/zibbet-server): games.db and token.key. Options go to zibbet-server, e.g.
#   bash scripts/serve.sh --listen 0.0.0.0:8787
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j"$(nproc)" --target zibbet-server
exec ./build/release/src/server/zibbet-server serve "$@"
