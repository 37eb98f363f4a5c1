#!/usr/bin/env bash
# The menu in the real game: a click on the menu button and the M key open it
# from the first briefing; "1" turns the sound off and the settings file says
# so at once; "3" and then "2" start stage 2 as a practice stage, which a
# pilot clears with one missile; the next run's stage 2 briefing shows the
# new best time. Stage 2 is told by its number in the heading and by the
# time entering stage 2's table in the file; practice by the menu button
# missing from its briefing and by stage 1's briefing, not stage 3's, after it.
. "$(dirname "$0")/lib.sh"
bin=$1
SELECT='Ｔａｒｎｅｌｌナンバー(１ ～ ８)の選択'

# settings_line N: line N of the settings file, without its line end.
settings_line() {
  sed -n "${1}p" "$GAME_DIR/Tarnell.ini" 2>/dev/null | tr -d '\r' || true
}

# type_answer TITLE TEXT: waits for that dialog and answers it with TEXT and ENTER.
type_answer() {
  dialog_window "$1"
  point_at_window "$DID"
  press $(echo "$2" | sed 's/./& /g') Return
  xdotool mousemove 5 5 >/dev/null
}

# same_region A B GEOMETRY: true when two shots agree inside WxH+X+Y.
same_region() {
  /usr/bin/convert "$1" -crop "$3" +repage "$WORK/a.png"
  /usr/bin/convert "$2" -crop "$3" +repage "$WORK/b.png"
  [ "$(differing_pixels "$WORK/a.png" "$WORK/b.png")" = 0 ]
}

# The message window stands at (88, 112); its heading line's cell 16 holds
# the stage number, line 9 (28 px high at 416) the best time. The menu
# button lies over it at (661, 446).
NUMBER="24x28+472+136" BEST="600x28+88+416" ABOVE_BEST="600x304+88+112" BUTTON="34x34+661+446"

# wait_new_briefing OLD: waits for a typed briefing that differs from shot OLD
# in the stage number; its shot in $WORK/brief.png.
wait_new_briefing() {
  for _ in $(seq 100); do
    shot "$WORK/brief.png"
    briefing_typed "$WORK/brief.png" && ! same_region "$1" "$WORK/brief.png" "$NUMBER" && return 0
    sleep 0.2
  done
  fail "no briefing of another stage appeared"
}

# practice_stage_two SHOT OUT: from the briefing on the screen, shot in SHOT,
# the menu by M, then "3" and "2": a briefing of another stage, without the
# menu button; its shot in OUT.
practice_stage_two() {
  tap m
  type_answer 'メニュー' 3
  type_answer "$SELECT" 2
  main_window_id
  wait_new_briefing "$1"
  cp "$WORK/brief.png" "$2"
  same_region "$1" "$2" "$BUTTON" && fail "the menu button shows in the practice briefing"
  return 0
}

start_x
start_game "$bin"
wait_briefing
cp "$WORK/brief.png" "$WORK/stage1.png"

# The menu button: a click opens the menu; "1" turns the sound off, and the
# file says OFF while the menu is up again.
read -r wx wy _ _ < <(window_box "$WID")
xdotool mousemove $((wx + 661 + 17)) $((wy + 446 + 17)) click 1
type_answer 'メニュー' 1
for i in $(seq 30); do
  [ "$(settings_line 29)" = OFF ] && break
  [ "$i" = 30 ] && fail "after \"1\" the settings file's line 29 is \"$(settings_line 29)\", not OFF"
  sleep 0.1
done
dialog_window 'メニュー'
echo "the menu button opened the menu; the sound is off in the file"
type_answer 'メニュー' 0
expect_main_focus "the menu closed"
shot "$WORK/after.png"
briefing_typed "$WORK/after.png" || fail "the briefing is gone after the menu closed"

# M opens it too: stage 2 as a practice stage. The pilot holds the
# helicopter below its start at (50, 50) and fires once it hovers at 319 to
# 324 (a missile from 315 to 327 meets the target at (590, 330)). A practice stage ends
# with its result screen and a new game at stage 1 (after a normal stage 2
# comes stage 3): SPACE on every other typed screen until stage 1's briefing
# stands. A crash on a starved machine asks to try again: yes, and again.
/usr/bin/convert "$GAME_DIR/pictures/back.bmp" -depth 8 rgb:"$WORK/back.rgb"
trim=$(/usr/bin/convert "$GAME_DIR/pictures/heli.bmp" -transparent '#FF00FF' -format '%@' info:)
cleared=""
for attempt in 1 2 3; do
  practice_stage_two "$WORK/stage1.png" "$WORK/practice1.png"
  echo "M opened the menu; \"3\" and \"2\" brief stage 2 without the menu button"
  tap space
  "$BIN_DIR/tarnell_pilot" "$WID" "$WORK/back.rgb" "${trim##*+}" 321 319 324 8 || echo "attempt $attempt: no shot"
  for i in $(seq 100); do
    if [ -n "$(window_titled '質問')" ]; then
      echo "attempt $attempt: the helicopter crashed"
      answer_dialog '質問' Return
      find_main_window
      wait_briefing
      break
    fi
    shot "$WORK/brief.png"
    if briefing_typed "$WORK/brief.png"; then
      if same_region "$WORK/stage1.png" "$WORK/brief.png" "$ABOVE_BEST"; then
        cleared=1
        break
      fi
      # Short: a SPACE still held when the next briefing types skips its
      # typing and confirms it too.
      tap space 0.05
    fi
    [ "$i" = 100 ] && fail "neither stage 1's briefing nor the retry question came after the practice stage"
    sleep 0.2
  done
  [ -n "$cleared" ] && break
done
[ -n "$cleared" ] || fail "the practice stage 2 was not cleared in three attempts"
best=$(settings_line 4)
ms=${best#*@}
ms=${ms%%\\*}
[ -n "$ms" ] && [ "$ms" -lt 60000 ] || fail "stage 2's best entry in the file is \"$best\""
[ "$(settings_line 1 | sed 's/.*@//')" = '60000\KORBO' ] || fail "stage 1's best entry changed: $(settings_line 1)"
echo "stage 2 cleared as practice in $ms ms, back to stage 1"
quit_with_escape

# The next run from the same folder: stage 2's briefing shows the new best.
relaunch_game
answer_dialog 'エントリー' Return
find_main_window
wait_briefing
cp "$WORK/brief.png" "$WORK/stage1-next.png"
same_region "$WORK/stage1.png" "$WORK/stage1-next.png" "$ABOVE_BEST" || fail "the next run did not start with stage 1's briefing"
practice_stage_two "$WORK/stage1-next.png" "$WORK/practice2.png"
same_region "$WORK/practice1.png" "$WORK/practice2.png" "$ABOVE_BEST" || fail "stage 2's briefing differs above its best line"
same_region "$WORK/practice1.png" "$WORK/practice2.png" "$BEST" && fail "stage 2's best line still shows the built-in time"
[ "$(settings_line 29)" = OFF ] || fail "the next run lost the sound setting"
quit_with_escape
echo "menu test passed"
