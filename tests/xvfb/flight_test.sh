#!/usr/bin/env bash
# The game in a real window: the Right arrow moves the helicopter to the
# right and gravity pulls it down, seen in two screenshots.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_game "$bin"
# Every crash asks whether to try again: yes.
keep_answering '質問' Return

# Each life starts at (50, 50) and falls; a life ends in a crash within a
# second or two and the next one starts. Catch one near its start, then
# hold Right for a moment.
for attempt in $(seq 40); do
  shot "$WORK/a.png"
  read -r x1 y1 < <(heli_at "$WORK/a.png")
  [ "$x1" != none ] && [ "$y1" -le 90 ] || continue
  xdotool keydown Right
  sleep 0.5
  shot "$WORK/b.png"
  xdotool keyup Right
  read -r x2 y2 < <(heli_at "$WORK/b.png")
  echo "attempt $attempt: ($x1,$y1) -> ($x2,$y2)"
  [ "$x2" != none ] || continue
  # A crash in between would have put it back at the start, above y1.
  if [ "$x2" -ge $((x1 + 3)) ] && [ "$y2" -gt "$y1" ]; then
    quit_with_escape
    echo "flight test passed"
    exit 0
  fi
done
fail "the helicopter did not move right and down under the Right arrow"
