#!/usr/bin/env bash
# The game in a real window: the Right arrow moves the helicopter to the
# right and gravity pulls it down, seen in screenshots.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_game "$bin"
# Every crash asks whether to try again: yes.
keep_answering '質問' Return

# Each life starts at (50, 50) with stage 1's briefing; once SPACE has ended
# it and the goal marker has blinked, the helicopter flies until it crashes
# within a second or two, and the next life starts. Right is held from the
# end of the briefing, so the first steps of play already steer right.
for attempt in $(seq 5); do
  confirm_briefing
  xdotool keydown Right
  for _ in $(seq 40); do
    shot "$WORK/b.png"
    briefing_typed "$WORK/b.png" && break
    read -r x y < <(heli_at "$WORK/b.png")
    if [ "$x" != none ] && [ "$x" -ge 53 ] && [ "$y" -gt 50 ]; then
      xdotool keyup Right
      echo "attempt $attempt: (50,50) -> ($x,$y)"
      quit_with_escape
      echo "flight test passed"
      exit 0
    fi
    sleep 0.1
  done
  xdotool keyup Right
  echo "attempt $attempt: last seen at ($x,$y)"
done
fail "the helicopter did not move right and down under the Right arrow"
