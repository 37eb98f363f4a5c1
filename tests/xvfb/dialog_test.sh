#!/usr/bin/env bash
# The game's own dialog in a real window: the name entry shows its Japanese
# message and KORBO selected, typing and one ENTER answer it, the keyboard
# comes back to the main window after every way of answering a dialog over
# it, and cancel on the retry question ends the game.
. "$(dirname "$0")/lib.sh"
bin=$1

start_x
launch_game "$bin"

dialog_window 'エントリー'
read -r x y w h < <(window_box "$DID")
# 46 bytes of message: 276 pixels wide, one line; no frame without a window manager.
[ "$w" = 356 ] && [ "$h" = 148 ] || fail "the name entry is ${w}x$h, expected 356x148"
[ "$x" = $(((1024 - w) / 2)) ] && [ "$y" = $(((768 - h) / 2)) ] || fail "the name entry is not centred: $x,$y"
sleep 0.5
xwd -root -silent | /usr/bin/convert xwd:- -crop "${w}x$h+$x+$y" +repage "$WORK/entry.png"
green=$(count_pixels "$WORK/entry.png" 276x32+56+16 green)
[ "$green" -gt 150 ] || { cp "$WORK/entry.png" /tmp/tarnell-dialog-test.png; fail "the message shows $green text-coloured pixels"; }
# KORBO in the input box (12, 62, 330 x 25) stands on the selection's colour.
navy=$(count_pixels "$WORK/entry.png" 330x25+12+62 navy)
[ "$navy" -gt 100 ] || { cp "$WORK/entry.png" /tmp/tarnell-dialog-test.png; fail "KORBO is not selected ($navy pixels)"; }

# Ten letters and one ENTER answer the box: the name is too long.
point_at_window "$DID"
xdotool type --delay 80 'ABCDEFGHIJ'
tap Return
answer_dialog '注意' Return
# Asked again, with KORBO selected again: three letters replace it.
dialog_window 'エントリー'
point_at_window "$DID"
xdotool type --delay 80 'ace'
tap Return
answer_dialog '説明' Return
main_window_id
xdotool mousemove 5 5 >/dev/null
expect_main_focus "the main window showed"
# Put on the root window, where it reaches no window, the keyboard comes back.
xdotool windowfocus "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')"
expect_main_focus "the keyboard was put on the root window"

# With no window manager to hand the keyboard on, the game gives it back to
# the main window after every way of answering the retry question.
retry_rounds escape enter click-yes alt-y enter click-yes escape alt-y escape click-yes

# A crash asks whether to try again; a click on cancel ends the game.
crash_to_retry
dialog_window '質問'
click_button "$DID" 67 cancel
wait_game_exit
[ "$GAME_CODE" = "0" ] || fail "cancel ended the game with code $GAME_CODE: $(tail -5 "$WORK/game.out")"

# The ways to cancel, on a first run's dialogs, with the close box's request
# sent straight to the window: the main window that shows after them has the keyboard.
first_run alt-n close
first_run click-cancel alt-y
first_run close escape
echo "dialog test passed"
