#!/usr/bin/env bash
# The program always ends cleanly: with no window system at all, on SIGTERM
# during play or SIGINT in a briefing, and when the X server goes away under it.
# Usage: lifecycle_test.sh BINARY nodisplay|sigterm|sigint|lostx
. "$(dirname "$0")/lib.sh"
bin=$1
case_name=$2

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# wait_exit_within MS: waits for the game to end, at most MS milliseconds,
# and sets GAME_CODE.
wait_exit_within() {
  local start=$(now_ms)
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ $(($(now_ms) - start)) -le "$1" ] || fail "the game still runs $1 ms later: $(tail -5 "$WORK/game.out")"
    sleep 0.05
  done
  GAME_CODE=0
  wait "$GAME_PID" || GAME_CODE=$?
  GAME_PID=""
}

# Into play: the briefing confirmed, and the goal marker's blink over. Down
# held keeps the helicopter climbing, clear of the buildings, so play goes on.
into_play() {
  confirm_briefing
  xdotool keydown Down
  sleep 2
  kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/game.out")"
}

case "$case_name" in
  nodisplay)
    WORK=$(mktemp -d)
    trap 'stop_all' EXIT
    GAME_DIR="$WORK/game"
    mkdir -p "$GAME_DIR"
    cp -r "$(dirname "$bin")"/. "$GAME_DIR"/
    rm -f "$GAME_DIR"/tarnell_tests
    export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
    for display in unset ":97"; do
      (
        unset SDL_VIDEODRIVER WAYLAND_DISPLAY
        if [ "$display" = unset ]; then unset DISPLAY; else export DISPLAY=$display; fi
        exec "$GAME_DIR/tarnell"
      ) >"$WORK/game.out" 2>&1 &
      GAME_PID=$!
      wait_exit_within 3000
      [ "$GAME_CODE" != 0 ] || fail "DISPLAY $display: ended with code 0"
      grep -q 'no window system' "$WORK/game.out" || fail "DISPLAY $display: no message: $(cat "$WORK/game.out")"
      grep -q 'set DISPLAY' "$WORK/game.out" || fail "DISPLAY $display: the message says not what to do"
    done
    ;;
  sigterm | sigint)
    start_x
    # A background job of a script starts with SIGINT ignored, and a program
    # keeps an ignored signal ignored; job control gives it the default back.
    set -m
    start_game "$bin"
    # SIGTERM in play, SIGINT while the briefing waits for the player.
    if [ "$case_name" = sigterm ]; then into_play; else wait_briefing; fi
    kill -"${case_name#sig}" "$GAME_PID"
    wait_exit_within 2000
    [ "$GAME_CODE" = 0 ] || fail "$case_name ended the game with code $GAME_CODE: $(tail -5 "$WORK/game.out")"
    ;;
  lostx)
    start_x
    start_game "$bin"
    into_play
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
    wait_exit_within 3000
    [ "$GAME_CODE" != 0 ] || fail "the lost display ended the game with code 0"
    grep -q 'connection to the display was lost' "$WORK/game.out" || fail "no message: $(cat "$WORK/game.out")"
    ;;
  *) fail "unknown case $case_name" ;;
esac
echo "lifecycle $case_name test passed"
