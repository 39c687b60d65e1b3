#!/usr/bin/env bash
# The load generator's smoke, for CI: 500 players of the game's model for 30 s against the built
# server, on SQLite and then on PostgreSQL (a throw-away cluster on loopback). Fails on any error
# other than 429 and prints each endpoint's percentiles; the latency targets are judged on full runs.
#   bash scripts/load-smoke.sh [BUILD_DIR]      (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/dev}"
run=("$build/bench/load_players" --spawn-server "$build/src/server/zibbet-server" --players 500 --duration 30)
echo "load smoke on SQLite"
"${run[@]}"
echo "load smoke on PostgreSQL"
pg_virtualenv -t "${run[@]}" --database postgresql://
