#!/usr/bin/env bash
# Sets up and starts zibbet-server: installs the Debian packages, builds the release preset and serves
# on 127.0.0.1:8787 until Ctrl-C or SIGTERM. Data: $XDG_DATA_HOME/zibbet-server (or
# ~/.local/share/zibbet-server): games.db and token.key. Options go to zibbet-server, e.g.
#   bash scripts/serve.sh --listen 0.0.0.0:8787
# With --postgres first, the scaled set-up on one machine: a PostgreSQL cluster of its own in
# DATA/postgres (127.0.0.1:5433, a password made on first start in DATA/pgpass, mode 0600) and a Redis
# for the rank index and the limits (127.0.0.1:6380, its password in DATA/redis.password, nothing kept
# on disk: the server rebuilds the index), both started here and stopped with the server:
#   bash scripts/serve.sh --postgres [zibbet-server options]
set -euo pipefail
cd "$(dirname "$0")/.."
postgres=0
if [ "${1:-}" = "--postgres" ]; then
    postgres=1
    shift
fi
bash scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j"$(nproc)" --target zibbet-server
server=./build/release/src/server/zibbet-server
if [ "$postgres" -eq 0 ]; then exec "$server" serve "$@"; fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/zibbet-server"
pgdata="$data/postgres"
pgbin=/usr/lib/postgresql/15/bin
pgport=5433
redisport=6380
export PGPASSFILE="$data/pgpass"
mkdir -p "$data"
# initdb refuses root: as root, the cluster belongs to the postgres user.
as=()
if [ "$(id -u)" -eq 0 ]; then as=(runuser -u postgres --); fi
if [ ! -f "$pgdata/PG_VERSION" ]; then
    umask 077
    password="$(head -c 24 /dev/urandom | base64 | tr -d '/+=')"
    echo "127.0.0.1:$pgport:*:zibbet:$password" > "$PGPASSFILE"
    mkdir -p "$pgdata"
    pwfile="$(mktemp)"
    echo "$password" > "$pwfile"
    if [ "${#as[@]}" -gt 0 ]; then chown postgres "$pgdata" "$pwfile"; fi
    "${as[@]}" "$pgbin/initdb" -D "$pgdata" -U zibbet --pwfile="$pwfile" --auth=scram-sha-256 > /dev/null
    rm -f "$pwfile"
    umask 022
    created=1
fi
"${as[@]}" "$pgbin/pg_ctl" -D "$pgdata" -l "$pgdata/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $pgport -k $pgdata" start > /dev/null
if [ ! -f "$data/redis.password" ]; then
    (umask 077 && head -c 24 /dev/urandom | base64 | tr -d '/+=' > "$data/redis.password")
fi
ZIBBET_REDIS_PASSWORD="$(cat "$data/redis.password")"
export ZIBBET_REDIS_PASSWORD
# The password goes in on standard input, never on a command line that others can list.
echo "requirepass $ZIBBET_REDIS_PASSWORD" |
    redis-server - --bind 127.0.0.1 --port "$redisport" --save "" --appendonly no --loglevel warning &
redis=$!
stop() {
    kill "$redis" 2> /dev/null || true
    "${as[@]}" "$pgbin/pg_ctl" -D "$pgdata" -m fast stop > /dev/null || true
}
trap stop EXIT
if [ "${created:-0}" -eq 1 ]; then
    "$pgbin/createdb" -h 127.0.0.1 -p "$pgport" -U zibbet zibbet
fi
"$server" serve --database "postgresql://zibbet@127.0.0.1:$pgport/zibbet" \
    --rank-index "redis://127.0.0.1:$redisport/0" "$@" &
serving=$!
trap 'kill -TERM "$serving" 2> /dev/null || true' INT TERM
wait "$serving" || wait "$serving"
