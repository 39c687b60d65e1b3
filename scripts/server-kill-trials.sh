#!/usr/bin/env bash
# Kills zibbet-server (SIGKILL) N times at random moments while it writes a save-set of twelve
# snapshots, restarting it after each kill, and checks each time that the cloud holds the whole old set
# or the whole new one. The test suite runs the same with 8 kills.
#   bash scripts/server-kill-trials.sh [N] [PRESET]     (default: 200 trials, the release preset)
set -euo pipefail
cd "$(dirname "$0")/.."
trials="${1:-200}"
preset="${2:-release}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" -j"$(nproc)" --target server_tests zibbet-server > /dev/null
start=$(date +%s)
ZIBBET_SERVER_KILL_TRIALS="$trials" "build/$preset/tests/server_tests" --gtest_filter='KillTrials.*' --gtest_brief=1 |
    grep -E '^kill trials|FAILED|Failure|mixed'
echo "real time: $(( $(date +%s) - start )) s"
