#!/usr/bin/env bash
# The game in a real window: stage 1's briefing is typed into the centred
# message window, its heading lit red in the heading line's cells and the
# prompt green on line 10; SPACE then ends it and play begins.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_game "$bin"
wait_briefing
b="$WORK/brief.png"

# The window stands at (88, 112); cell k of a line starts 24k pixels in, the
# heading line 24 pixels down and line 10 at 332. A dot is 2x2 on a 4-pixel grid.
RED="255,0,0" GREEN="0,255,0" UNLIT="13,67,13"
dot_is() {  # dot_is LINE_TOP CELL DOT_X DOT_Y COLOUR WHAT
  local x=$((88 + 24 * $2 + 4 * $3)) y=$((112 + $1 + 4 * $4)) got
  got=$(pixel_at "$b" "$x" "$y")
  [ "$got" = "$5" ] || fail "$6: pixel ($x,$y) is $got, not $5"
}
# "&       TARNELL 1": seven blank cells, then T's full top bar in cells 8.
for i in 0 1 2 3 4; do dot_is 24 8 "$i" 0 "$RED" "T of TARNELL"; done
dot_is 24 8 5 0 "$UNLIT" "T's spacing column"
for k in 1 4 7; do dot_is 24 "$k" 2 3 "$UNLIT" "blank cell $k of the heading"; done
dot_is 24 14 0 6 "$RED" "the last L's foot"
dot_is 24 16 2 0 "$RED" "the stage number 1"
dot_is 24 16 0 0 "$UNLIT" "beside the 1"
dot_is 24 17 2 3 "$UNLIT" "after the heading"
# "ﾎﾞﾀﾝｦ ｵｼﾃｸﾚ" in cells 7 to 17 of line 10: ホ's top dot, レ's stem, nothing after.
dot_is 332 7 2 0 "$GREEN" "the prompt's ホ"
dot_is 332 17 0 0 "$GREEN" "the prompt's レ"
dot_is 332 6 2 3 "$UNLIT" "the blank before the prompt"
dot_is 332 18 2 3 "$UNLIT" "the cell after the prompt"
echo "briefing shows its heading and prompt"

# SPACE ends the briefing; after the goal marker's blink the helicopter falls.
confirm_briefing
for _ in $(seq 50); do
  shot "$WORK/play.png"
  read -r x y < <(heli_at "$WORK/play.png")
  if [ "$x" != none ] && [ "$y" -gt 55 ]; then
    echo "play began: the helicopter fell to ($x,$y)"
    quit_with_escape
    echo "briefing test passed"
    exit 0
  fi
  sleep 0.1
done
fail "play did not begin after SPACE"
