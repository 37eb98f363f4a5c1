#!/usr/bin/env bash
# The game in a real window: the scene with the shaped helicopter over it
# (its magenta background left out), and ESC ends the program with code 0.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
start_game "$bin"
# Every crash asks whether to try again: yes.
keep_answering '質問' Return
pics="$GAME_DIR/pictures"
confirm_briefing

# Borderless and centred on the 1024x768 screen.
geo=$(xdotool getwindowgeometry "$WID")
echo "$geo" | grep -q 'Position: 112,84' || fail "the window is not centred: $geo"
echo "$geo" | grep -q 'Geometry: 800x600' || fail "the window is not 800x600: $geo"
/usr/bin/convert "$pics/heli.bmp" -transparent '#FF00FF' "$WORK/heli.png"

ok=""
for attempt in $(seq 12); do
  shot "$WORK/shot.png"
  # A crash starts a new life with its briefing.
  if briefing_typed "$WORK/shot.png"; then confirm_briefing; continue; fi
  read -r x y < <(heli_at "$WORK/shot.png")
  if [ "$x" != none ]; then
    # Above the counters, the screen must be exactly the scene with the
    # helicopter's outline laid over it where it flies.
    /usr/bin/convert "$pics/back.bmp" "$WORK/heli.png" -geometry "+$x+$y" -composite \
      -crop 800x555+0+0 +repage "$WORK/expected.png"
    /usr/bin/convert "$WORK/shot.png" -crop 800x555+0+0 +repage "$WORK/actual.png"
    diff=$(differing_pixels "$WORK/expected.png" "$WORK/actual.png")
    echo "attempt $attempt: helicopter at ($x,$y), $diff pixels differ"
    if [ "$diff" = "0" ]; then ok=1; break; fi
  fi
  sleep 0.3
done
[ -n "$ok" ] || { cp "$WORK/shot.png" /tmp/tarnell-window-test.png; fail "the screen is not the scene with the helicopter (shot kept in /tmp/tarnell-window-test.png)"; }

quit_with_escape
echo "window test passed"
