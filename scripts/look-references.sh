#!/bin/bash
# Remakes the reference pictures of the screenshot tests from what the game draws now. Run it only
# for a change of look that is meant, then look at every picture it wrote before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target app_tests
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$OLDPWD/build/dev/tests/app_tests" --gtest_filter='BothLanguages/Screens.*' >/dev/null) || true
shopt -s nullglob
pictures=("$work"/*.actual.png)
for picture in "${pictures[@]}"; do
    name=$(basename "$picture" .actual.png)
    cp "$picture" "tests/data/look/$name.png"
    echo "remade tests/data/look/$name.png"
done
echo "${#pictures[@]} pictures remade"
