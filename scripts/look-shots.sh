#!/bin/bash
# Draws the pictures under docs/ from the game as it is now, headless and the same on every run:
# the README's pictures, and under docs/look the screens that show how the game answers and what it
# shows, in English and Korean, at half size.
#   scripts/look-shots.sh                       # the dev build, into docs/ and docs/look/
#   scripts/look-shots.sh OTHER_ZIBBET before-  # another build's pictures, named before-*.png
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/dev/zibbet}
prefix=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p docs/look
# Builds from before the effects draw none headless; the pictures are made all the same.
effects=""
if "$bin" --help | grep -q -- --effects; then effects="--effects"; fi

# A late floor: two game hours of auto play at double speed, saved, then opened an hour later.
"$bin" --headless --simulate 7200 --auto --speed2 --now "2027-01-01 10:00:00" \
    --data-dir "$work/late" --games-service-dir "$work/late-gs" >/dev/null

shoot() {  # LANG NAME DATA-DIR NOW SCRIPT
    local lang=$1 name=$2 data=$3 now=$4 script=$5
    printf '%b' "$script" | "$bin" --headless $effects --data-dir "$data" --games-service-dir "$work/gs-$lang" \
        --seed 1 --lang "$lang" --now "$now" --script - >/dev/null
    python3 scripts/half_png.py "$work/shot.png" "docs/look/$prefix$name-$lang.png"
}

for lang in en ko; do
    rm -rf "$work/new" "$work/late-$lang"
    cp -r "$work/late" "$work/late-$lang"
    shoot "$lang" battle-late "$work/late-$lang" "2027-01-01 11:00:01" \
        'wait 1.1\ntap BtnStart\nwait 3\nscreenshot '"$work"'/shot.png\n'
    # Sixteen free units fill the sixteen free cells: no button can place one more.
    shoot "$lang" creation-disabled "$work/new" "2027-01-02 10:00:00" \
        'wait 1.1\ntap BtnStart\nwait 1\n'"$(for i in $(seq 16); do printf 'tap SprBtnCreateNemo\\n'; done)"'frames 30\nscreenshot '"$work"'/shot.png\n'
    rm -rf "$work/new"
    shoot "$lang" merge "$work/new" "2027-01-02 10:00:00" \
        'wait 1.1\ntap BtnStart\nwait 1\ntap SprBtnCreateNemoD\ntap SprBtnCreateNemoD\nframes 20\ntap NemoUnit02\nframes 7\nscreenshot '"$work"'/shot.png\n'
    rm -rf "$work/new"
    shoot "$lang" menu-quests "$work/new" "2027-01-02 10:00:00" \
        'wait 1.1\ntap BtnStart\nwait 1\ntap SprMenuQuest\nframes 3\nscreenshot '"$work"'/shot.png\n'
done

# The README's pictures, full size, in English.
if [ -z "$prefix" ]; then
    rm -rf "$work/new"
    printf 'wait 1.1\nscreenshot docs/title.png\ntap BtnStart\nwait 1\ntap SprBtnCreateNemoD\ntap SprBtnCreateNemoF\ntap SprBtnCreateNemoD\nwait 3\nscreenshot docs/battle.png\ntap SprMenuSet\nframes 3\nscreenshot docs/menu.png\ntap SprMenuReinforce\nframes 2\ntap LstReinForceData/0/SprReinforce\ntap LstReinForceData/1/SprReinforce\ntap LstReinForceData/0/SprReinforce\nframes 3\nscreenshot docs/upgrades.png\n' |
        "$bin" --headless --data-dir "$work/new" --games-service-dir "$work/gs-readme" --seed 1 --lang en \
            --now "2027-01-02 10:00:00" --script - >/dev/null
fi
echo "pictures written under docs/"
