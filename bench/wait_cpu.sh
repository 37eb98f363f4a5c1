#!/usr/bin/env bash
# CPU use of the real game under Xvfb, over a few seconds each: every wait
# that only the player can end (the name entry, the briefing, the failure
# screen, the retry question, a result screen) and play with the helicopter
# flying; then the briefing and the retry question with a joystick attached.
# Targets: at most 1% of one core for a wait, 2% for play and for a wait
# that follows the stick. Ends non-zero, saying why, when a figure is over
# its target or cannot be taken.
# Usage: bench/wait_cpu.sh BIN_DIR [SECONDS]
set -euo pipefail
bin_dir=$1
seconds=${2:-4}
. "$(dirname "$0")/../tests/xvfb/lib.sh"

# cpu_ns: the CPU time all the game's threads have had, in nanoseconds (the
# scheduler's own count: exact, where /proc/PID/stat counts 10 ms ticks).
cpu_ns() {
  [ -d "/proc/$GAME_PID/task" ] || return 1
  cat "/proc/$GAME_PID"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.0f", s }'
}
over=()
# measure LABEL TARGET [SECONDS]: prints the share of one core the game used
# (all its threads) and notes it when over TARGET percent.
measure() {
  sleep 1  # past the work of showing it
  local before after start end percent
  before=$(cpu_ns) || fail "$1: the game is not running"
  start=$(date +%s%N)
  sleep "${3:-$seconds}"
  after=$(cpu_ns) || fail "$1: the game ended while measured"
  end=$(date +%s%N)
  kill -0 "$GAME_PID" 2>/dev/null || fail "$1: the game ended while measured"
  percent=$(awk -v t=$((after - before)) -v w=$((end - start)) 'BEGIN { printf "%.2f", 100 * t / w }')
  echo "$1: ${percent}% of one core over ${3:-$seconds} s (target: at most $2%)"
  awk -v p="$percent" -v t="$2" 'BEGIN { exit !(p <= t) }' || over+=("$1 ${percent}% > $2%")
}

start_x
# Any way out but the last line is a failure, and says so.
trap 'code=$?; [ -n "${FLY_PID:-}" ] && kill "$FLY_PID" 2>/dev/null
      [ "$code" = 0 ] || echo "FAIL: wait_cpu.sh: not every CPU figure was taken and within its target" >&2; stop_all' EXIT

launch_game "$bin_dir/tarnell"
dialog_window 'エントリー'
measure "name entry dialog" 1
point_at_window "$DID"
tap Return
answer_dialog '説明' Return
find_main_window
wait_briefing
measure "briefing wait" 1
confirm_briefing
sleep 1.5  # the goal marker blinks before play begins
# Down arrow climbs. Held 1.2 s, the helicopter rests against the top bound
# 200 px above the screen, climbing at its fastest; let go 1.2 s, it falls
# into sight, and held again 1.7 s it turns at about y 250, well above the
# quay, and climbs back to the bound, where each round starts afresh. It
# flies in every step, in sight more than half the time.
(
  xdotool keydown Down
  sleep 1.2
  while :; do
    xdotool keyup Down
    sleep 1.2
    xdotool keydown Down
    sleep 1.7
  done
) &
FLY_PID=$!
measure "play, flying" 2 5.8  # two rounds
kill "$FLY_PID"
FLY_PID=""
shot "$WORK/play.png"
! briefing_typed "$WORK/play.png" || fail "the helicopter crashed while play was measured"
xdotool keyup Down
wait_briefing
measure "failure screen wait" 1
tap space
dialog_window '質問'
measure "retry question dialog" 1
kill -9 "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# The same waits with a joystick attached (SDL's virtual one), which the
# waits follow: each pass then reads the stick and looks at the X
# connection once. Targets: at most 2% of one core.
mkfifo "$WORK/pad"
exec 7<>"$WORK/pad"
GAME_STDIN="$WORK/pad" start_game "$bin_dir/tarnell_stick" tarnell_stick
wait_briefing
measure "briefing wait, following the stick" 2
crash_to_retry
dialog_window '質問'
measure "retry question dialog, following the stick" 2
kill -9 "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

# The stage-cleared screen of a stage-1 clear, on its own.
start_game "$bin_dir/tarnell_screens" tarnell_screens
wait_briefing
measure "result screen wait" 1
kill -9 "$GAME_PID" 2>/dev/null || true
wait "$GAME_PID" 2>/dev/null || true
GAME_PID=""

if [ ${#over[@]} -gt 0 ]; then
  for o in "${over[@]}"; do echo "FAIL: over target: $o" >&2; done
  exit 1
fi
echo "every CPU figure within its target"
