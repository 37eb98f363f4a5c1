#!/usr/bin/env bash
# The failure screen and the stage-cleared screen in a real window: a few
# cells of each, checked for the colour their texts are typed in.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x

# Left alone after the briefing, the helicopter falls onto the quay: the
# obstacle failure, whose heading is red and its one text line orange.
start_game "$bin"
confirm_briefing
wait_briefing
cp "$WORK/brief.png" "$WORK/failed.png"
cell_lit "$WORK/failed.png" 0 7 255,0,0 || fail "the failure heading is not red"
cell_lit "$WORK/failed.png" 4 3 255,103,0 || fail "the obstacle text is not orange"
cell_dark "$WORK/failed.png" 2 7 || fail "line 2 is not empty for an obstacle"
cell_dark "$WORK/failed.png" 6 7 || fail "line 6 is not empty for an obstacle"
cell_lit "$WORK/failed.png" 10 7 0,255,0 || fail "no green prompt"
quit_with_escape

# Stage 1 cleared in 2.00 s: the green heading, the orange top rating in
# place of the rating lines, and the red BEST and time lines.
start_game "$(dirname "$bin")/tarnell_screens" tarnell_screens
wait_briefing
cp "$WORK/brief.png" "$WORK/cleared.png"
cell_lit "$WORK/cleared.png" 0 7 0,255,0 || fail "the cleared heading is not green"
cell_lit "$WORK/cleared.png" 2 8 255,103,0 || fail "the threshold text is not orange"
cell_dark "$WORK/cleared.png" 4 3 || fail "line 4 is not empty under a threshold text"
cell_lit "$WORK/cleared.png" 6 5 255,0,0 || fail "the BEST line is not red"
cell_lit "$WORK/cleared.png" 8 4 255,0,0 || fail "this time's line is not red"
tap Return 0.3
wait_game_exit
[ "$GAME_CODE" = "0" ] || fail "the screen program ended with code $GAME_CODE"
echo "screens test passed"
