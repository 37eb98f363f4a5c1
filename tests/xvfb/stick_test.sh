#!/usr/bin/env bash
# The game with SDL's virtual joystick, moved through tarnell_stick's
# standard input: button 2 in the briefing opens the menu and button 1
# answers it and confirms the briefing; the stick moves the helicopter right on screen
# and button 1 held asks for rumble; button 1 ends the failure screen and
# answers the retry question; unplugged during play, the pad ends the game
# with a message that names it.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
mkfifo "$WORK/pad"
exec 7<>"$WORK/pad"  # held open both ways, so the game never reads the end of it
# pad COMMAND...: one command to the virtual pad.
pad() {
  echo "$*" >&7
  sleep 0.1
}
# push N: button N (0 or 1: the game's buttons 1 and 2) down long enough
# for a poll to see it, then up before the next screen or dialog comes: a
# button still held would answer that too.
push() {
  echo "button $1 1" >&7
  sleep 0.05
  echo "button $1 0" >&7
  sleep 0.1
}
# gone TITLE: waits until no dialog with that title shows.
gone() {
  for _ in $(seq 50); do
    [ -z "$(window_titled "$1")" ] && return 0
    sleep 0.1
  done
  fail "the dialog $1 stayed: $(focus_report)"
}
# untyped: waits until the message window's prompt has left the screen.
untyped() {
  for _ in $(seq 50); do
    shot "$WORK/s.png"
    briefing_typed "$WORK/s.png" || return 0
    sleep 0.1
  done
  fail "$1 stayed on the screen"
}

GAME_STDIN="$WORK/pad" start_game "$bin" tarnell_stick
wait_briefing

pad button 1 1
dialog_window 'メニュー'
pad button 1 0
sleep 0.3
[ -n "$(window_titled 'メニュー')" ] || fail "the menu closed by itself"
# Yes, with the input box's "?", closes the menu; the briefing's wait, back
# at its next poll a millisecond later, finds button 1 still down: confirmed.
push 0
gone 'メニュー'
untyped "the briefing, after button 1,"
echo "button 2 opened the menu, and button 1 answered it and confirmed the briefing"

# The stick held down climbs (up dives, as the Up arrow does), from the
# end of the briefing on: once the goal marker has blinked, the helicopter
# rises from (50, 50) out of sight.
pad axis 1 65535
sleep 2.5
shot "$WORK/b.png"
read -r x y < <(heli_at "$WORK/b.png")
[ "$x" = none ] || [ "$y" -lt 40 ] || fail "the stick held down did not climb: the helicopter is at ($x,$y)"
echo "the stick held down climbed: the helicopter is at ($x,$y)"
# Button 1 held fires, and effect 2, which it triggers, rumbles.
pad button 0 1
sleep 0.3
pad button 0 0
grep -Eq '^rumble [1-9][0-9]* ' "$WORK/game.out" || fail "button 1 held asked for no rumble: $(cat "$WORK/game.out")"
echo "button 1 held asked for $(grep -c '^rumble' "$WORK/game.out") rumble changes"

# Full right, and the climb let go: the helicopter falls into sight right of
# where it started, and on into a building.
pad axis 0 65535
pad axis 1 32768
moved=""
for _ in $(seq 40); do
  shot "$WORK/b.png"
  read -r x y < <(heli_at "$WORK/b.png")
  if [ "$x" != none ] && [ "$x" -ge 70 ]; then moved=yes; break; fi
  sleep 0.1
done
[ -n "$moved" ] || fail "the stick did not move the helicopter right: last seen at ($x,$y)"
echo "the stick moved the helicopter right, to ($x,$y)"

wait_briefing  # the failure screen, once the helicopter has crashed
# Pushed right, the stick would choose cancel in the retry question.
pad axis 0 32768
push 0
dialog_window '質問'
echo "button 1 ended the failure screen"
push 0
gone '質問'
wait_briefing
echo "button 1 answered the retry question: a new game's briefing"

push 0
untyped "the new briefing"
pad unplug
for _ in $(seq 100); do
  grep -q 'cannot read the joystick "Virtual Pad"' "$WORK/game.out" && break
  kill -0 "$GAME_PID" 2>/dev/null || break
  sleep 0.1
done
grep -q 'cannot read the joystick "Virtual Pad"' "$WORK/game.out" ||
  fail "no message names the unplugged pad: $(cat "$WORK/game.out")"
# The message box is named like the main window; ENTER in it presses OK.
main=$(printf '0x%x' "$WID")
for _ in $(seq 50); do
  box=$(xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "tarnel".*/\1/p' | grep -vx "$main" | head -n1 || true)
  [ -n "$box" ] || { kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; continue; }
  read -r bx by bw bh < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  # The main window took the keyboard itself, so the box must be given it.
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) windowfocus "$box" >/dev/null 2>&1 || true
  sleep 0.3
  tap Return
  break
done
wait_game_exit
[ "$GAME_CODE" = 1 ] || fail "the unplugged pad ended the game with code $GAME_CODE: $(tail -5 "$WORK/game.out")"
echo "the unplugged pad ended the game with its message"
echo "stick test passed"
