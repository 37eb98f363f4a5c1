#!/usr/bin/env bash
# The dialog under a window manager (openbox), which enforces stacking and
# focus: the window's outer size includes the frame, it is centred, it takes
# the keyboard, stays above the main window, stays out of the task bar, and
# after its close box the next dialog comes in a new window. That the close
# box answers "" is the headless dialog tests' to check, and that "" keeps the
# player's name the start-up tests'. After every way of answering a dialog
# over the main window, the keyboard is the main window's again.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$WORK/openbox.log")"
xdotool mousemove 5 5 >/dev/null
launch_game "$bin"

# frame_of ID: "LEFT RIGHT TOP BOTTOM" of the window manager's frame.
frame_of() {
  local e=""
  for _ in $(seq 50); do
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)$/\1 \2 \3 \4/p')
    [ -n "$e" ] && break
    sleep 0.1
  done
  echo "$e"
}

# check_outer ID WIDTH HEIGHT SLACK: the frame and the client together have
# that size, centred within SLACK pixels.
check_outer() {
  local x y w h l r t b
  sleep 0.5
  read -r x y w h < <(window_box "$1")
  read -r l r t b < <(frame_of "$1")
  [ -n "$b" ] || fail "the dialog has no frame"
  [ "$t" -gt 0 ] || fail "the dialog has no title bar"
  [ $((w + l + r)) = "$2" ] && [ $((h + t + b)) = "$3" ] ||
    fail "outer size $((w + l + r))x$((h + t + b)), expected $2x$3 (client ${w}x$h, frame $l $r $t $b)"
  local cx=$((x - l + $2 / 2)) cy=$((y - t + $3 / 2)) s=$4
  [ $((cx - 512)) -le "$s" ] && [ $((512 - cx)) -le "$s" ] && [ $((cy - 384)) -le "$s" ] && [ $((384 - cy)) -le "$s" ] ||
    fail "the dialog's centre is at $cx,$cy (frame $l $r $t $b, client $x,$y ${w}x$h)"
}

dialog_window 'エントリー'
first=$DID
# The window system has the last word on the place: openbox keeps a centred
# window a little below the middle. The first window is also centred before
# the frame's size is known, and the frame then takes its room from the client.
check_outer "$first" 356 148 48
state=$(xprop -id "$first" _NET_WM_STATE)
echo "$state" | grep -q _NET_WM_STATE_ABOVE || fail "the dialog is not kept above: $state"
echo "$state" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the dialog shows in the task bar: $state"

# The close box ends the name entry, and the hint follows in a new window.
wmctrl -i -c "$first"
dialog_window '説明'
[ "$DID" != "$first" ] || fail "the closed window came back instead of a new one"
check_outer "$DID" 512 123 48
# The keyboard is the dialog's without pointing at it.
xdotool mousemove 5 5 >/dev/null
tap Return
main_window_id
expect_main_focus "the main window showed"
# Put on the window manager's own window, the keyboard comes back.
xdotool windowfocus "$(xprop -root _NET_SUPPORTING_WM_CHECK | sed 's/.*# //')"
expect_main_focus "the keyboard was put on the window manager's own window"

# Whenever the retry question goes away over the main window, the keyboard
# comes back to it, whichever way it was answered: the window manager's own
# choice of a window to focus must not win.
retry_rounds enter escape alt-y click-yes escape click-yes enter alt-y click-yes escape

crash_to_retry
dialog_window '質問'
ask=$DID
# Hidden and shown again, it keeps its place above and out of the task bar.
state=$(xprop -id "$ask" _NET_WM_STATE)
echo "$state" | grep -q _NET_WM_STATE_ABOVE || fail "the dialog shown again is not kept above: $state"
echo "$state" | grep -q _NET_WM_STATE_SKIP_TASKBAR || fail "the dialog shown again is in the task bar: $state"
# A click on the main window does not bring it over the dialog.
xdotool mousemove 150 150 click 1 >/dev/null
sleep 0.5
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
main_at=-1; ask_at=-1; i=0
for id in $stack; do
  [ $((id)) = $((WID)) ] && main_at=$i
  [ $((id)) = $((ask)) ] && ask_at=$i
  i=$((i + 1))
done
[ "$ask_at" -gt "$main_at" ] || fail "the main window lies over the dialog: $stack (dialog $ask: $(xprop -id "$ask" _NET_WM_STATE), main $WID: $(xprop -id "$WID" _NET_WM_STATE))"

wmctrl -i -c "$ask"
wait_game_exit
[ "$GAME_CODE" = "0" ] || fail "closing the retry question ended the game with code $GAME_CODE"

# The ways to cancel, on a first run's dialogs: the main window that shows
# after them has the keyboard.
first_run alt-n close
first_run click-cancel alt-y
kill "$WM_PID" 2>/dev/null || true
echo "dialog window manager test passed"
