#!/usr/bin/env bash
# One copy per program folder: a second copy from the same folder ends at
# once, silently, with code 0 and no window; a copy from another folder runs
# beside the first. (That nothing planted in /tmp changes this is tested on
# the lock itself, in instance_lock_test.cpp.)
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
cleanup() {
  [ -z "${OTHER_PID:-}" ] || kill -KILL "$OTHER_PID" 2>/dev/null || true
  stop_all
}
trap cleanup EXIT
start_game "$bin"

count_windows() { xdotool search --onlyvisible --name '^tarnel$' 2>/dev/null | wc -l; }

second=0
timeout 20 "$GAME_DIR/tarnell" >"$WORK/second.out" 2>&1 || second=$?
[ "$second" = "0" ] || fail "a second copy from the same folder ended with code $second"
[ ! -s "$WORK/second.out" ] || fail "a second copy said: $(cat "$WORK/second.out")"
[ "$(count_windows)" = "1" ] || fail "$(count_windows) windows after the second copy, expected one"

OTHER_DIR="$WORK/other"
mkdir -p "$OTHER_DIR"
cp -r "$GAME_DIR"/. "$OTHER_DIR"/
rm -f "$OTHER_DIR"/Tarnell.ini
"$OTHER_DIR/tarnell" >"$WORK/other.out" 2>&1 &
OTHER_PID=$!
# Its own first run: the name entry and the hint come first.
answer_dialog 'エントリー' Return
answer_dialog '説明' Return
for _ in $(seq 200); do
  [ "$(count_windows)" = "2" ] && break
  kill -0 "$OTHER_PID" 2>/dev/null || fail "the copy from another folder ended: $(cat "$WORK/other.out")"
  sleep 0.1
done
[ "$(count_windows)" = "2" ] || fail "the copy from another folder shows no window"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first copy ended"

kill -KILL "$OTHER_PID"
wait "$OTHER_PID" 2>/dev/null || true
OTHER_PID=""
xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
quit_with_escape
echo "instance test passed"
