#!/usr/bin/env bash
# Runs a command with a throw-away redis-server on loopback, named to it as ZIBBET_TEST_REDIS:
# a free port, no persistence, its own folder, stopped by its process id afterwards.
# usage: scripts/with-redis.sh COMMAND [ARG...]
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/zibbet-redis.XXXXXX")
pid=""
stop() {
    if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$folder"
}
trap stop EXIT
for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 30000))
    redis-server --bind 127.0.0.1 --port "$port" --save "" --appendonly no --dir "$folder" \
        --daemonize no --logfile "$folder/redis.log" &
    pid=$!
    for wait in $(seq 1 50); do
        if [[ "$(redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null)" == PONG ]]; then break 2; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
done
[[ -n "$pid" ]] || { echo "$0: redis-server did not start; its log:" >&2; cat "$folder/redis.log" >&2; exit 1; }
echo "redis-server on 127.0.0.1:$port (pid $pid)" >&2
status=0
ZIBBET_TEST_REDIS="redis://127.0.0.1:$port" "$@" || status=$?
exit "$status"
