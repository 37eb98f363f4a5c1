#!/usr/bin/env bash
# CPU use of the real game while a dialog waits, under Xvfb, over a few
# seconds each: the name entry (before the title sequence, the stick is not
# followed) and the retry question (without a joystick attached, nothing to
# follow either). The target is at most 2% of one core for both.
# Usage: bench/dialog_cpu.sh PATH/TO/tarnell [SECONDS]
set -euo pipefail
bin=$1
seconds=${2:-4}
. "$(dirname "$0")/../tests/xvfb/lib.sh"

hz=$(getconf CLK_TCK)
ticks() { awk '{ print $14 + $15 }' "/proc/$GAME_PID/stat"; }
# measure LABEL: prints and returns (in PERCENT) the share of one core used.
measure() {
  sleep 1  # past the work of showing it
  local before after start end
  before=$(ticks)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks)
  end=$(date +%s.%N)
  PERCENT=$(awk -v t=$((after - before)) -v hz="$hz" -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", 100 * t / hz / (b - a) }')
  echo "$1: ${PERCENT}% of one core over ${seconds} s (target: at most 2%)"
}

start_x
launch_game "$bin"
dialog_window 'エントリー'
measure "name entry"
entry=$PERCENT
point_at_window "$DID"
tap Return
answer_dialog '説明' Return
find_main_window
crash_to_retry
dialog_window '質問'
measure "retry question"
retry=$PERCENT
kill -9 "$GAME_PID" 2>/dev/null || true
GAME_PID=""
for p in "$entry" "$retry"; do
  awk -v p="$p" 'BEGIN { exit !(p <= 2) }' || { echo "FAIL: a dialog's wait uses more than 2% of a core" >&2; exit 1; }
done
