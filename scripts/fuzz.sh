#!/usr/bin/env bash
# Runs every fuzz target in parallel for SECONDS each (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz preset's clang build) and prints each target's executions and
# findings. Findings are kept under build/fuzz/findings/TARGET/.
#   bash scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz.sh SECONDS}"
command -v clang++ > /dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 2; }
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$(nproc)" > /dev/null
out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out"
targets=$(find build/fuzz/fuzz -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
for target in $targets; do
    name=$(basename "$target")
    mkdir -p "$out/$name/corpus" "build/fuzz/findings/$name"
    # Seeds: the save files of a played game, kept with the tests.
    cp tests/data/saves/* "$out/$name/corpus/" 2> /dev/null || true
    "$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/findings/$name/" "$out/$name/corpus" > "$out/$name/log" 2>&1 &
done
wait || true
status=0
for target in $targets; do
    name=$(basename "$target")
    runs=$(grep -E '^stat::number_of_executed_units' "$out/$name/log" | awk '{print $2}')
    found=$(find "build/fuzz/findings/$name" -type f | wc -l)
    printf '%-28s %12s executions in %s s, %s findings\n' "$name" "${runs:-?}" "$seconds" "$found"
    [ "$found" -eq 0 ] || status=1
done
exit $status
