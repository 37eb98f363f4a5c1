#!/usr/bin/env bash
# What the window system does to the game's window during play: another
# window covers part of it and goes away, the window is made smaller and
# larger than the play area, and the window's close box is used. The game
# repaints what was uncovered, runs on at every size (under the sanitizers,
# a write past the window's pixels would end it), and ends on the close
# request with code 0.
. "$(dirname "$0")/lib.sh"
bin=$1
trap 'kill ${CLOCK_PID:-} ${WM_PID:-} 2>/dev/null || true; stop_all' EXIT

start_x
start_game "$bin"
pics="$GAME_DIR/pictures"

alive() {
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended $1: $(tail -20 "$WORK/game.out")"
}

# region_matches_scene W H X Y: the play area's W x H at (X, Y) on screen is
# exactly the scene there.
region_matches_scene() {
  local w=$1 h=$2 x=$3 y=$4
  xwd -root -silent | /usr/bin/convert xwd:- -crop "${w}x${h}+$((112 + x))+$((84 + y))" +repage "$WORK/region.png"
  /usr/bin/convert "$pics/back.bmp" -crop "${w}x${h}+$x+$y" +repage "$WORK/scene.png"
  [ "$(differing_pixels "$WORK/scene.png" "$WORK/region.png")" = "0" ]
}

region_differs_from_scene() { ! region_matches_scene "$@"; }

# Climbing all the while, the helicopter waits above the top of the play
# area and never crashes, so nothing repaints the whole window by itself.
xdotool keydown Down
sleep 1.5

# Right of the message window and clear of the helicopter's start: a part of
# the scene that nothing is drawn over in stage 1.
within 10 region_matches_scene 80 200 720 200 || fail "the scene is not shown at the right before the test"

# Covered by another window, then uncovered.
xclock -geometry "80x200+$((112 + 720))+$((84 + 200))" -update 1 &
CLOCK_PID=$!
within 10 region_differs_from_scene 80 200 720 200 || fail "the covering window did not show over the game"
kill "$CLOCK_PID"
wait "$CLOCK_PID" 2>/dev/null || true
CLOCK_PID=""
within 10 region_matches_scene 80 200 720 200 || fail "the uncovered part of the window was not repainted"
alive "after being uncovered"

# Smaller than the play area, then larger, then as it was.
for size in "640 480" "320 200" "1000 700" "800 600"; do
  read -r w h <<<"$size"
  xdotool windowsize "$WID" "$w" "$h"
  sleep 0.5
  alive "at $w x $h"
  geo=$(xdotool getwindowgeometry "$WID")
  echo "$geo" | grep -q "Geometry: ${w}x${h}" || fail "the window did not take $w x $h: $geo"
  # Left of the helicopter's way down, inside even the smallest size.
  within 10 region_matches_scene 40 60 0 120 || fail "the scene is not repainted at $w x $h"
done
grep -q 'AddressSanitizer' "$WORK/game.out" && fail "$(cat "$WORK/game.out")"

# The close box: with a window manager, a close request reaches the game.
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
sleep 1
alive "when the window manager started"
xdotool keyup Down
wmctrl -i -c "$WID"
wait_game_exit
[ "$GAME_CODE" = "0" ] || fail "the close request ended the game with code $GAME_CODE: $(tail -5 "$WORK/game.out")"
echo "window events test passed"
