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

smoke_game() {
    echo "== smoke: zibbet --headless --simulate 60"
    local smoke="$work/smoke-game"
    mkdir -p "$smoke/home" "$smoke/tmp"
    local out
    out=$(env -i PATH=/usr/bin:/bin HOME="$smoke/home" TMPDIR="$smoke/tmp" /usr/games/zibbet --headless --simulate 60)
    grep -q '^game seconds: 60$' <<< "$out" || { echo "$out"; fail "the game's simulation did not run"; }
    [ -z "$(ls -A "$smoke/tmp")" ] || fail "the simulation left files in its scratch folder"
    rm -rf "$smoke"
    man -w zibbet > /dev/null || fail "no manual page for zibbet"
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
echo "packages checked: ${names[*]}"
