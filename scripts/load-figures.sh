#!/usr/bin/env bash
# The server's load figures on this machine, with the release build: 10,000 players on 100,000
# accounts and leaderboard rows, steady for 180 s, a rush (all of them back within 60 s), then steps of
# 2x, 4x, 8x and 16x the model's rate for 120 s each. The table, report and chart of each run go to
# OUT/BACKEND (default build/load-figures). About 15 minutes a back end.
#   bash scripts/load-figures.sh sqlite|sqlite+redis|postgres [OUT] [RUN ...]
#   RUN: steady rush x2 x4 x8 x16 (all by default)
# postgres: two server processes on a throw-away PostgreSQL cluster (fsync on, as in production, where
# pg_virtualenv would turn it off) with a Redis rank index; sqlite+redis: one process on SQLite with it.
set -euo pipefail
cd "$(dirname "$0")/.."
backend="${1:?sqlite, sqlite+redis or postgres}"
root="${2:-build/load-figures}"
shift $(($# < 2 ? $# : 2))
runs=("$@")
[ "${#runs[@]}" -gt 0 ] || runs=(steady rush x2 x4 x8 x16)
if [ "$backend" = postgres ] && [ -z "${PGHOST:-}" ]; then
    exec pg_virtualenv -t -o fsync=on bash "$0" postgres "$root" "${runs[@]}"
fi
out="$root/$backend"
mkdir -p "$out"
generator="$(pwd)/build/release/bench/load_players"
server="$(pwd)/build/release/src/server/zibbet-server"
# Connections stay open between a player's requests (2 minutes apart), so the server holds all 10,000.
common=(--spawn-server "$server" --players 10000 --accounts 100000
        --server-arg --idle-timeout-ms --server-arg 600000)

one() {  # NAME, then the run's own options
    local name="$1"
    shift
    local options=("${common[@]}" "$@")
    local redis=""
    if [ "$backend" != sqlite ]; then
        # An empty Redis each run, as the database is new each run.
        local port=$((20000 + RANDOM % 20000))
        redis-server --bind 127.0.0.1 --port "$port" --save "" --appendonly no --loglevel warning &
        redis=$!
        sleep 0.5
        options+=(--server-arg --rank-index --server-arg "redis://127.0.0.1:$port/0")
    fi
    if [ "$backend" = postgres ]; then
        # The seed refuses a database with accounts.
        createdb "load_$name"
        options+=(--database "postgresql:///load_$name" --servers 2)
        local postmaster
        postmaster="$(head -1 "$(psql -Atc 'SHOW data_directory')/postmaster.pid")"
        options+=(--watch-pid "$postmaster")
    fi
    echo "== $backend $name: load_players ${options[*]}"
    "$generator" "${options[@]}" --report "$out/$name.json" --chart "$out/$name.png" 2>&1 |
        grep -v '^zibbet-server: \(listening\|draining\|stopped\)' | tee "$out/$name.txt" || true
    if [ -n "$redis" ]; then
        kill "$redis"
        wait "$redis" || true
    fi
    if [ "$backend" = postgres ]; then dropdb "load_$name"; fi
}

for run in "${runs[@]}"; do
    case "$run" in
        steady) one steady --duration 180 ;;
        rush) one rush --duration 120 --rush 60 ;;
        x*) one "$run" --duration 120 --rate-scale "${run#x}" ;;
        *) echo "unknown run $run" >&2; exit 2 ;;
    esac
done
