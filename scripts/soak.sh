#!/usr/bin/env bash
# Plays one game headless for HOURS of game time, placing, buying, packing and merging units every ten
# seconds, and reports the real time, the peak memory after each game hour, the error-log lines, and
# the saves per game hour (these need strace).
#   bash scripts/soak.sh HOURS [PRESET]     (default preset: release)
set -euo pipefail
cd "$(dirname "$0")/.."
hours="${1:?usage: soak.sh HOURS [PRESET]}"
preset="${2:-release}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j"$(nproc)" --target zibbet > /dev/null
game="$PWD/build/$preset/zibbet"
work=$(mktemp -d "${TMPDIR:-/tmp}/zibbet-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The script: an hour is 360 rounds of ten seconds; the floor label marks each hour's end.
{
    echo "wait 1.1"
    echo "tap BtnStart"
    for ((h = 1; h <= hours; h++)); do
        for ((i = 0; i < 360; i++)); do
            printf 'tap SprBtnCreateNemo\ntap SprBtnCreateNemoD\ntap SprBtnCreateNemoF\ntap SprBtnCreateNemoM\n'
            printf 'tap SprBtnCreateNemoReLoad\ntap NemoUnit00\nwait 10\n'
        done
        echo "text LblBattleCurrFloor"
        echo "wait 10"  # the game still runs while the hour's figures are read
    done
    echo "quit"
} > "$work/script.txt"

tracer=()
if command -v strace > /dev/null; then tracer=(strace -f -qq -e trace=rename -o "$work/renames"); fi
start=$(date +%s)
mkfifo "$work/out"
"${tracer[@]}" "$game" --headless --data-dir "$work/data" --seed 1 --script "$work/script.txt" > "$work/out" &
runner=$!
exec 3< "$work/out"
# The game itself: strace's child when traced.
pid=$runner
if [ ${#tracer[@]} -gt 0 ]; then
    pid=""
    while [ -z "$pid" ] && kill -0 "$runner" 2> /dev/null; do pid=$(ps -o pid= --ppid "$runner" | tr -d ' '); done
fi
hour=0
while IFS= read -r floor <&3; do
    hour=$((hour + 1))
    peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2> /dev/null || echo "?")
    echo "game hour $hour: floor $floor, real time $(( $(date +%s) - start )) s, peak memory $peak kB"
done
status=0
wait "$runner" || status=$?
real=$(( $(date +%s) - start ))
lines=0
if [ -f "$work/data/Data/ErrorLog.log" ]; then lines=$(wc -l < "$work/data/Data/ErrorLog.log"); fi
echo "soak of $hours game hours: exit status $status, real time $real s, error-log lines $lines"
if [ -f "$work/renames" ]; then
    saves=$(grep -c 'rename(' "$work/renames" || true)
    echo "saves: $saves, $(( saves / hours )) per game hour"
else
    echo "saves: not counted (strace is not installed)"
fi
[ "$lines" -eq 0 ] && [ "$status" -eq 0 ]
