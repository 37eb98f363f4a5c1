#!/usr/bin/env bash
# A picture missing from the game's folder: the program tells the player in
# a message box and on standard error, and ends with a non-zero code.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
GAME_DIR="$WORK/game"
mkdir -p "$GAME_DIR"
cp -r "$(dirname "$bin")"/. "$GAME_DIR"/
rm -f "$GAME_DIR"/tarnell_tests "$GAME_DIR/pictures/heli.bmp"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
"$GAME_DIR/tarnell" >"$WORK/game.out" 2>&1 &
GAME_PID=$!

box=""
for _ in $(seq 100); do
  box=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "tarnel".*/\1/p' | head -n1)
  [ -n "$box" ] && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
[ -n "$box" ] || fail "no message box appeared: $(cat "$WORK/game.out")"
grep -q 'heli.bmp' "$WORK/game.out" || fail "standard error does not name the missing picture: $(cat "$WORK/game.out")"
# Over the box, the key goes to it; Return presses its OK button.
xdotool mousemove 512 272 >/dev/null
sleep 0.3
tap Return
wait_game_exit
[ "$GAME_CODE" != "0" ] || fail "the program ended with code 0 after a fatal error"
echo "fatal error test passed"
