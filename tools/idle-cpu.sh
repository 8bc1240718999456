#!/usr/bin/env bash
# CPU use of the game while a fight stands paused in a window, under Xvfb: starts a
# versus fight, presses P after a few seconds, and reports the process's CPU time
# over the paused stretch as a share of one core. With "live" as the third argument
# it measures the running fight instead (no pause), for comparison.
#   tools/idle-cpu.sh [path/to/tempest] [seconds] [paused|live]
# SHOT=FILE keeps a screenshot taken at the end of the stretch (to see the pause).
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/src/tempest}
seconds=${2:-4}
mode=${3:-paused}
work=$(mktemp -d)
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 0.5
{
  echo "seconds 5"
  [ "$mode" = paused ] && echo "key p tap"
  echo "seconds $((seconds + 8))"
  echo "screenshot $work/shot.png"
  echo "quit"
} > "$work/script.txt"
DISPLAY="$display" SDL_AUDIODRIVER=dummy TEMPEST_ASSETS="${TEMPEST_ASSETS:-$PWD/assets}" \
  "$game" fight --player tarvo --enemy pemdo --mode versus --difficulty easy --seed 5 \
  --data-dir "$work/data" --script "$work/script.txt" >"$work/log.txt" 2>&1 &
game_pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
sleep 8  # the fight is loaded, started and (paused) by now
before=$(ticks)
start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks)
end=$(date +%s.%N)
hz=$(getconf CLK_TCK)
awk -v t0="$before" -v t1="$after" -v s0="$start" -v s1="$end" -v hz="$hz" -v mode="$mode" \
  'BEGIN { printf "CPU while %s: %.1f %% of a core (%.2f s of CPU in %.2f s)\n", mode, 100 * (t1 - t0) / hz / (s1 - s0), (t1 - t0) / hz, s1 - s0 }'
if [ -n "${SHOT:-}" ]; then
  wait "$game_pid" || true
  game_pid=""
  cp "$work/shot.png" "$SHOT"
fi
