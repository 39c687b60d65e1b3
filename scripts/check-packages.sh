#!/usr/bin/env bash
# Checks the Debian packages made by scripts/package.sh, then installs them into this machine, runs each
# once from its installed path, purges them and checks that nothing of them is left. Needs root.
set -euo pipefail
cd "$(dirname "$0")/.."
debs=("$@")
if [ ${#debs[@]} -eq 0 ]; then debs=("$PWD"/build/package/*.deb); fi
work=$(mktemp -d)
installed=()
cleanup() {
    if [ ${#installed[@]} -gt 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${installed[@]}" > /dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-packages: $*" >&2; exit 1; }
systemd_runs() { [ -d /run/systemd/system ]; }

# Prints the status line of GET /v1/health on 127.0.0.1:PORT.
health() {
    exec 3<> "/dev/tcp/127.0.0.1/$1"
    printf 'GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3
    timeout 10 head -n 1 <&3 | tr -d '\r'
    exec 3<&-
}

smoke_game() {
    echo "== smoke: zibbet --headless --simulate 60"
    local smoke="$work/smoke-game"
    mkdir -p "$smoke/home" "$smoke/tmp"
    local out
    out=$(env -i PATH=/usr/bin:/bin HOME="$smoke/home" TMPDIR="$smoke/tmp" /usr/games/zibbet --headless --simulate 60)
    grep -q '^game seconds: 60$' <<< "$out" || { echo "$out"; fail "the game's simulation did not run"; }
    [ -z "$(ls -A "$smoke/tmp")" ] || fail "the simulation left files in its scratch folder"
    echo "== smoke: zibbet --quit-after 3, in a window on a virtual display"
    env -i PATH=/usr/bin:/bin HOME="$smoke/home" xvfb-run -a -s "-screen 0 1280x1024x24" \
        /usr/games/zibbet --quit-after 3 || fail "the game's window run failed"
    compgen -G "$smoke/home/.local/share/zibbet/Data/*.icfg" > /dev/null || fail "the window run saved nothing"
    rm -rf "$smoke"
    man -w zibbet > /dev/null || fail "no manual page for zibbet"
}

smoke_server() {
    local state=/var/lib/zibbet-server unit=/lib/systemd/system/zibbet-server.service
    getent passwd zibbet-server > /dev/null || fail "no system user zibbet-server"
    [ "$(stat -c '%U %a' "$state")" = "zibbet-server 700" ] || fail "$state is not the server's own"
    if command -v systemd-analyze > /dev/null; then
        echo "== systemd-analyze verify $unit"
        systemd-analyze verify "$unit"
    fi
    if systemd_runs; then
        echo "== the service, started by the package"
        systemctl is-active --quiet zibbet-server || fail "zibbet-server.service is not running"
        [ "$(health 8787)" = "HTTP/1.1 200 OK" ] || fail "the service does not answer on 127.0.0.1:8787"
        systemctl stop zibbet-server
    fi
    echo "== smoke: zibbet-server --listen 127.0.0.1:0 --port-file F, as its user with the service's options"
    local ZIBBET_SERVER_OPTS=""
    # shellcheck disable=SC1091
    . /etc/zibbet-server/options
    # shellcheck disable=SC2086
    setpriv --reuid zibbet-server --regid zibbet-server --clear-groups -- env -i XDG_DATA_HOME=/var/lib \
        /usr/sbin/zibbet-server serve $ZIBBET_SERVER_OPTS --listen 127.0.0.1:0 --port-file "$state/port" &
    local server=$!
    for _ in $(seq 100); do [ -s "$state/port" ] && break; sleep 0.1; done
    [ -s "$state/port" ] || { kill "$server"; fail "the server wrote no port file"; }
    local answer
    answer=$(health "$(cat "$state/port")")
    kill -TERM "$server"
    wait "$server" || fail "the server did not stop cleanly on SIGTERM"
    [ "$answer" = "HTTP/1.1 200 OK" ] || fail "the health check answered: $answer"
    [ "$(stat -c '%U %a' "$state/token.key")" = "zibbet-server 600" ] || fail "the token key is not private"
    man -w zibbet-server > /dev/null || fail "no manual page for zibbet-server"
}

echo "== lintian"
lintian --fail-on error "${debs[@]}" 2>&1 | grep -v '^running with root privileges' || true
lintian --fail-on error "${debs[@]}" > /dev/null 2>&1 || fail "lintian found errors"

names=()
for deb in "${debs[@]}"; do
    name=$(dpkg-deb -f "$deb" Package)
    names+=("$name")
    tree="$work/tree-$name"
    dpkg-deb -x "$deb" "$tree"
    for desktop in "$tree"/usr/share/applications/*.desktop; do
        [ -e "$desktop" ] || continue
        echo "== desktop-file-validate ${desktop#"$tree"}"
        desktop-file-validate "$desktop"
    done
    if compgen -G "$tree/usr/share/metainfo/*.xml" > /dev/null; then
        echo "== appstreamcli validate-tree ($name)"
        appstreamcli validate-tree --no-net "$tree"
    fi
    echo "$name: $(stat -c %s "$deb") bytes; Depends: $(dpkg-deb -f "$deb" Depends)"
done

echo "== install"
local_debs=()
for deb in "${debs[@]}"; do local_debs+=("$(realpath "$deb")"); done
installed=("${names[@]}")
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${local_debs[@]}" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get install failed"; }
for name in "${names[@]}"; do
    dpkg -L "$name" > "$work/files-$name"
    case "$name" in
        zibbet) smoke_game ;;
        zibbet-server) smoke_server ;;
        *) fail "no smoke run for the package $name" ;;
    esac
done

echo "== purge"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${names[@]}" > "$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt-get purge failed"; }
installed=()
for name in "${names[@]}"; do
    if dpkg-query -W -f '${db:Status-Status}' "$name" 2> /dev/null | grep -qv '^not-installed$'; then
        fail "$name is still known to dpkg after the purge"
    fi
    # What is left must belong to another package, as /usr/share does.
    while IFS= read -r path; do
        [ -e "$path" ] || [ -L "$path" ] || continue
        [ "$path" = "/." ] && continue
        dpkg -S "$path" > /dev/null 2>&1 || fail "$path of $name is left after the purge"
    done < "$work/files-$name"
done
! getent passwd zibbet-server > /dev/null || fail "the user zibbet-server is left after the purge"
! getent group zibbet-server > /dev/null || fail "the group zibbet-server is left after the purge"
[ ! -e /var/lib/zibbet-server ] || fail "/var/lib/zibbet-server is left after the purge"
echo "packages checked: ${names[*]}"
