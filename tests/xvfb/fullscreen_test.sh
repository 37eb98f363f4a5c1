#!/usr/bin/env bash
# Full screen in the real game under a window manager (openbox; without one,
# X applies no full screen): a stored flag of 1 starts the game covering the
# screen with the scene scaled and centred; a click on the menu button opens
# the menu above it; the menu's screen item puts the window back at its place
# and size and saves 0; after F4 is held and let go the window matches the
# saved flag (a held key switches at every poll, so no count of presses
# means anything); ESC leaves the screen's size and depth as they were.
. "$(dirname "$0")/lib.sh"
bin=$1

# 1920x1080 holds the 800x600 play area 1.8 times, 1440x1080 between bars of 240.
start_x 1920x1080x24
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start: $(cat "$WORK/openbox.log")"
screen_before=$(xdpyinfo | grep -E 'dimensions:|depth of root window:')

settings_flag() { tail -n1 "$GAME_DIR/Tarnell.ini" | tr -d '\r '; }

# wait_box WHAT X Y W H: the main window's client area comes to that place
# and size, and stays there a moment (the window manager's restore runs on).
box_is() { [ "$(window_box "$WID")" = "$1" ]; }
wait_box() {
  local want="$2 $3 $4 $5"
  holds 60 box_is "$want" ||
    fail "$1: the main window stands at $(window_box "$WID"), expected $want ($(xprop -id "$WID" _NET_WM_STATE))"
}
FULL="0 0 1920 1080"
WINDOW="560 240 800 600"  # centred at start-up

# full_shot OUT: the screen, and the part the play area covers brought back
# to 800x600 (each pixel's middle) as OUT.
full_shot() {
  for _ in 1 2 3 4 5; do
    xwd -root -silent 2>/dev/null | /usr/bin/convert xwd:- "$WORK/screen.png" 2>/dev/null && break
    sleep 0.1
  done
  /usr/bin/convert "$WORK/screen.png" -crop 1440x1080+240+0 +repage -sample 800x600 "$1"
}

# A first run in the window writes the settings file (F4 there saves it);
# its last line is then made 1, as a player who left in full screen has it.
start_game "$bin"
wait_briefing
cp "$WORK/brief.png" "$WORK/window_brief.png"
tap F4
sleep 0.5
[ -f "$GAME_DIR/Tarnell.ini" ] || fail "F4 saved no settings file"
quit_with_escape
sed -i '$ s/.*/ 1\r/' "$GAME_DIR/Tarnell.ini"

relaunch_game
answer_dialog 'エントリー' Return
main_window_id
wait_box "the start with the flag 1" $FULL
xprop -id "$WID" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN || fail "not full screen: $(xprop -id "$WID" _NET_WM_STATE)"
xdotool mousemove 960 540 >/dev/null
xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
typed=""
for _ in $(seq 100); do
  full_shot "$WORK/full_brief.png"
  if briefing_typed "$WORK/full_brief.png"; then typed=1; break; fi
  sleep 0.2
done
[ -n "$typed" ] || fail "no briefing typed in full screen"
# The bars are black, and the scaled scene is the window's scene.
bars=$(/usr/bin/convert "$WORK/screen.png" \( -clone 0 -crop 240x1080+0+0 \) \( -clone 0 -crop 240x1080+1680+0 \) -delete 0 \
       -append -format '%[fx:maxima.r+maxima.g+maxima.b]' info:)
[ "$bars" = "0" ] || fail "the bars beside the scene are not black"
diff=$(/usr/bin/compare -fuzz 10% -metric AE "$WORK/window_brief.png" "$WORK/full_brief.png" null: 2>&1 || true)
[ "${diff%% *}" -lt 4800 ] || fail "the full-screen scene differs from the window's in $diff of 480000 pixels"
echo "the stored flag started the game full screen, the scene scaled and centred ($diff pixels off)"

# The menu button at (661, 446), 34 pixels wide, as the scaling puts it.
xdotool mousemove $((240 + (678 * 1440 + 720) / 800)) $(((463 * 1080 + 540) / 600)) click 1
dialog_window 'メニュー'
sleep 0.5
# A click on the game, which focuses it, does not bring it over the menu.
xdotool mousemove 100 100 click 1 >/dev/null
sleep 0.5
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
main_at=-1; menu_at=-1; i=0
for id in $stack; do
  [ $((id)) = $((WID)) ] && main_at=$i
  [ $((id)) = $((DID)) ] && menu_at=$i
  i=$((i + 1))
done
[ "$menu_at" -gt "$main_at" ] || fail "the game lies over the menu: $stack (menu $DID, main $WID)"
xwininfo -id "$DID" | grep -q 'IsViewable' || fail "the menu is not on the screen"
echo "the menu button opened the menu above the full-screen game"

# The screen item: back in the window, at its place, and the file says 0.
# The click gave the game the keyboard; the player takes it back to the menu.
xdotool windowactivate --sync "$DID" >/dev/null 2>&1 || true
point_at_window "$DID"
press 2 Return
wait_box "the menu's screen item" $WINDOW
[ "$(settings_flag)" = "0" ] || fail "the settings file's flag is $(settings_flag) after the screen item"
dialog_window 'メニュー'
point_at_window "$DID"
press 0 Return
xdotool mousemove 960 540 >/dev/null
xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
echo "the screen item put the window back and saved 0"

# F4 held a while and let go, in the briefing's wait.
sleep 0.5
tap F4 0.4
sleep 1
case $(settings_flag) in
  1) wait_box "F4 with the flag 1 saved" $FULL ;;
  0) wait_box "F4 with the flag 0 saved" $WINDOW ;;
  *) fail "the settings file's flag is $(settings_flag) after F4" ;;
esac
echo "after F4 the window matches the saved flag $(settings_flag)"

quit_with_escape
[ "$(xdpyinfo | grep -E 'dimensions:|depth of root window:')" = "$screen_before" ] ||
  fail "the screen changed: $(xdpyinfo | grep -E 'dimensions:|depth of root window:'), before $screen_before"
kill "$WM_PID" 2>/dev/null || true
echo "full screen test passed"
