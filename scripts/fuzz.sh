#!/usr/bin/env bash
# Runs every fuzz target in parallel for SECONDS each and prints each one's executions and findings:
# the libFuzzer targets of the fuzz preset (clang, AddressSanitizer and UndefinedBehaviorSanitizer), and
# the whole game started on folders of mutated saves, from the asan preset. Findings are kept under
# build/fuzz/findings/TARGET/.
#   bash scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz.sh SECONDS}"
command -v clang++ > /dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 2; }
libfuzzer_targets="nrbf_reader_fuzz save_record_fuzz"
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j"$(nproc)" --target $libfuzzer_targets > /dev/null
cmake --preset asan > /dev/null
cmake --build --preset asan -j"$(nproc)" --target folder_mutation_driver > /dev/null

out=build/fuzz/runs
findings=build/fuzz/findings
rm -rf "$out" "$findings"
mkdir -p "$out"
for name in $libfuzzer_targets; do
    mkdir -p "$out/$name/corpus" "$findings/$name"
    # Seeds: the save files of a played game, kept with the tests.
    cp tests/data/saves/* "$out/$name/corpus/"
    "build/fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/$name/" "$out/$name/corpus" > "$out/$name/log" 2>&1 &
done
mkdir -p "$out/save_folder" "$findings/save_folder"
build/asan/fuzz/folder_mutation_driver "$seconds" tests/data/saves "$findings/save_folder" \
    > "$out/save_folder/log" 2>&1 &
wait || true

status=0
for name in $libfuzzer_targets save_folder; do
    runs=$(grep -E '^stat::number_of_executed_units' "$out/$name/log" | awk '{print $2}')
    found=$(find "$findings/$name" -type f | wc -l)
    printf '%-18s %12s executions in %s s, %s findings\n' "$name" "${runs:-?}" "$seconds" "$found"
    [ "$found" -eq 0 ] || status=1
done
exit $status
