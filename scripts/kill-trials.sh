#!/usr/bin/env bash
# Kills the game at random moments while it saves, N times in a chain on one folder (1000 for a
# release), and prints how many save files were damaged, how often saved progress went back, how
# many temporary files the kills left and the next starts removed, and how many second games started
# on the folder meanwhile (every other trial, at a random moment) refused as they must.
#   bash scripts/kill-trials.sh [N] [PRESET]     (default: 1000 trials, the release preset)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-1000}"
preset="${2:-release}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j"$(nproc)" --target app_tests zibbet > /dev/null
start=$(date +%s)
ZIBBET_KILL_TRIALS="$trials" "build/$preset/tests/app_tests" --gtest_filter='KillTrials.*' --gtest_brief=1 |
    grep -E '^(kill trials|saved progress|second games)|FAILED|Failure'
echo "real time: $(( $(date +%s) - start )) s"
