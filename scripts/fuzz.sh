#!/usr/bin/env bash
# Runs every fuzz target in parallel for SECONDS each and prints each one's executions and findings:
# the libFuzzer targets of the fuzz preset (clang, AddressSanitizer and UndefinedBehaviorSanitizer: the
# save reader and records, and the games server's request, token and link-code readers), and
# the whole game started on folders of mutated saves, from the asan preset. Findings are kept under
# build/fuzz/findings/TARGET/.
#   bash scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: fuzz.sh SECONDS}"
command -v clang++ > /dev/null || { echo "fuzz.sh: clang++ is needed (apt-get install clang)" >&2; exit 2; }
libfuzzer_targets="nrbf_reader_fuzz save_record_fuzz server_request_fuzz server_token_fuzz server_link_code_fuzz"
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
    case "$name" in
        server_request_fuzz)
            printf 'PUT /v1/me/saves/GI1.icfg HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}' > "$out/$name/corpus/put"
            printf 'GET /v1/leaderboards/top_wave?limit=5&after=x HTTP/1.1\r\nHost: a\r\n\r\n' > "$out/$name/corpus/get"
            printf 'POST /v1/links HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n' > "$out/$name/corpus/chunked" ;;
        server_token_fuzz)
            printf 'v1.eyJwaWQiOiJhIiwiZGlkIjoiYiIsImdlbiI6MCwiZXhwIjoxLCJraWQiOiJrMSJ9.AAAA' > "$out/$name/corpus/token" ;;
        server_link_code_fuzz)
            printf 'BCDF-GHJK' > "$out/$name/corpus/code" ;;
        *)
            # Seeds: the save files of a played game, kept with the tests.
            cp tests/data/saves/* "$out/$name/corpus/" ;;
    esac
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
