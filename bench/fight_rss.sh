#!/usr/bin/env bash
# Peak resident memory (max RSS) of a scripted fight, headless and in a window under
# Xvfb (the computer plays both fighters; target ≤ 80 MB in a window).
#   bench/fight_rss.sh [path/to/tempest] [frames]
set -euo pipefail
cd "$(dirname "$0")/.."
TEMPEST=${1:-build/release/src/tempest}
FRAMES=${2:-1200}
export TEMPEST_ASSETS=${TEMPEST_ASSETS:-$PWD/assets} SDL_AUDIODRIVER=dummy
fight=(fight --player tarvo --enemy pemdo --mode versus --difficulty hard --autopilot)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
SDL_VIDEODRIVER=dummy /usr/bin/time -f "headless, $FRAMES frames: max RSS %M KB" \
  "$TEMPEST" --headless --data-dir "$data" --frames "$FRAMES" "${fight[@]}" 2>&1 >/dev/null | tail -1
xvfb-run -a -s "-screen 0 1280x720x24" /usr/bin/time -f "window 1280x720, $FRAMES frames: max RSS %M KB" \
  "$TEMPEST" --data-dir "$data" --frames "$FRAMES" "${fight[@]}" 2>&1 >/dev/null | tail -1
