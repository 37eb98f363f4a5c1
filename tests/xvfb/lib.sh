# Shared by the real-window tests: a private X server, a private copy of the
# game folder, screenshots, and the game's window found by its caption.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_x [WxHxD]: starts Xvfb on a free display, with a screen of 1024x768x24
# unless told, and exports DISPLAY.
start_x() {
  WORK=$(mktemp -d)
  trap 'stop_all' EXIT
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$WORK/display" ] && break; sleep 0.1; done
  [ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
  export DISPLAY=":$(cat "$WORK/display")"
}

stop_all() {
  [ -n "${ANSWER_PID:-}" ] && kill "$ANSWER_PID" 2>/dev/null || true
  if [ -n "${GAME_PID:-}" ] && kill "$GAME_PID" 2>/dev/null; then
    # A game that does not end on SIGTERM must not hold the test up.
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$GAME_PID" 2>/dev/null || true
  fi
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $WORK" || rm -rf "$WORK"
}

# launch_game BINARY [PROGRAM]: runs a copy of the game folder (binary,
# pictures, sounds) so that its settings file and its single-instance claim
# stay private. PROGRAM is another program of that folder to run instead;
# GAME_STDIN names a file or pipe for its standard input.
launch_game() {
  local bin=$1
  BIN_DIR=$(dirname "$bin")
  GAME_DIR="$WORK/game"
  mkdir -p "$GAME_DIR"
  cp -r "$(dirname "$bin")"/. "$GAME_DIR"/
  rm -f "$GAME_DIR"/tarnell_tests "$GAME_DIR"/Tarnell.ini
  export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=${GAME_AUDIO_DRIVER:-dummy}
  # Leaks inside the X and SDL libraries are not ours to report.
  export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0"
  if [ -n "${GAME_STDIN:-}" ]; then
    "$GAME_DIR/${2:-tarnell}" <"$GAME_STDIN" >"$WORK/game.out" 2>&1 &
  else
    "$GAME_DIR/${2:-tarnell}" >"$WORK/game.out" 2>&1 &
  fi
  GAME_PID=$!
}

# relaunch_game: runs the game again from the same private folder, with the
# settings file the last run wrote.
relaunch_game() {
  "$GAME_DIR/tarnell" >"$WORK/game.out" 2>&1 &
  GAME_PID=$!
}

# main_window_id: waits for the game's main window; sets WID.
main_window_id() {
  WID=""
  for _ in $(seq 200); do
    WID=$(xdotool search --onlyvisible --name '^tarnel$' 2>/dev/null | head -n1 || true)
    [ -n "$WID" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/game.out")"
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window named tarnel appeared"
}

# find_main_window: waits for the main window, points at it and gives it the
# keyboard from outside.
find_main_window() {
  main_window_id
  xdotool mousemove 512 384 >/dev/null
  xdotool windowfocus --sync "$WID" >/dev/null 2>&1 || true
}

# focus_report: where the keyboard is, for failure messages.
focus_report() {
  local f
  f=$(xdotool getwindowfocus -f 2>/dev/null || echo "?")
  case $f in
    # None and PointerRoot; xwininfo would wait for a click on id 0.
    0 | 1 | "?") echo "the keyboard is with no window ($f), the main window is $WID" ;;
    *) echo "the keyboard is with window $f ($(xprop -id "$f" WM_CLASS _NET_WM_NAME 2>/dev/null | tr '\n' ' ')$(xwininfo -id "$f" 2>/dev/null | grep 'Map State')), the main window is $WID" ;;
  esac
}

# holds TRIES COMMAND...: COMMAND succeeds at three polls in a row, 0.1 s
# apart, within TRIES polls; a state that flickers past does not count.
holds() {
  local tries=$1 n=0
  shift
  for _ in $(seq "$tries"); do
    if "$@"; then
      n=$((n + 1))
      [ "$n" -ge 3 ] && return 0
    else
      n=0
    fi
    sleep 0.1
  done
  return 1
}

# within SECONDS COMMAND...: COMMAND succeeds before SECONDS have passed,
# polled every 0.2 s. A loaded machine can take seconds over a repaint, so
# a check of whether something happens gives it this long.
within() {
  local end=$((SECONDS + $1))
  shift
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}

main_has_focus() { [ "$(xdotool getwindowfocus -f 2>/dev/null)" = "$WID" ]; }

# expect_main_focus WHAT: the main window has the keyboard soon after WHAT,
# and still a moment later.
expect_main_focus() {
  holds 30 main_has_focus || fail "after $1, $(focus_report)"
}

# start_game BINARY [PROGRAM]: launches the game and answers a first run's name entry
# and control hint with ENTER.
start_game() {
  launch_game "$@"
  answer_dialog 'エントリー' Return
  answer_dialog '説明' Return
  find_main_window
}

# window_titled TITLE: the visible windows of the game whose UTF-8 title is
# TITLE (xdotool's --name reads only the Latin-1 title).
window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --classname tarnell 2>/dev/null); do
    [ "$(xprop -id "$id" _NET_WM_NAME 2>/dev/null)" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] && echo "$id"
  done
  return 0
}

# dialog_window TITLE: waits for the visible dialog with that title; sets DID.
dialog_window() {
  DID=""
  for _ in $(seq 200); do
    DID=$(window_titled "$1" | head -n1)
    [ -n "$DID" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended early: $(cat "$WORK/game.out")"
    sleep 0.1
  done
  fail "no dialog titled $1 appeared"
}

# point_at_window ID: the pointer to the window's middle. Without a window
# manager the keyboard follows the pointer.
point_at_window() {
  local x y w h
  read -r x y w h < <(window_box "$1")
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) >/dev/null
  sleep 0.2
}

# window_box ID: "X Y WIDTH HEIGHT" of the window's client area on the screen.
window_box() {
  local geo
  geo=$(xdotool getwindowgeometry "$1")
  echo "$(echo "$geo" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1 \2/p')" \
       "$(echo "$geo" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')"
}

# count_pixels PICTURE GEOMETRY TEST: how many pixels inside WxH+X+Y pass an
# awk test on r, g and b (0 to 255).
count_pixels() {
  /usr/bin/convert "$1" -crop "$2" +repage -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' |
    awk -v test="$3" 'function d(c) { return index("0123456789ABCDEF", toupper(c)) - 1 }
      function h(s) { return d(substr(s, 1, 1)) * 16 + d(substr(s, 2, 1)) }
      { r = h(substr($1, 1, 2)); g = h(substr($1, 3, 2)); b = h(substr($1, 5, 2));
        if (test == "green" && g >= 96 && r < 48 && b < 48) n++;
        if (test == "navy" && r < 16 && g < 16 && b >= 112 && b <= 144) n++ }
      END { print n + 0 }'
}

# answer_dialog TITLE KEY: waits for that dialog and presses a key in it.
answer_dialog() {
  dialog_window "$1"
  point_at_window "$DID"
  tap "$2"
}

# keep_answering TITLE KEY: in the background, answers that dialog each time it shows.
keep_answering() {
  (
    while kill -0 "$GAME_PID" 2>/dev/null; do
      id=$(window_titled "$1" | head -n1)
      if [ -n "$id" ]; then
        point_at_window "$id"
        tap "$2"
      fi
      sleep 0.2
    done
  ) &
  ANSWER_PID=$!
}

# shot FILE: the play area (800x600 at the window's place) as a PNG.
shot() {
  local geo x y
  geo=$(xdotool getwindowgeometry "$WID")
  x=$(echo "$geo" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\1/p')
  y=$(echo "$geo" | sed -n 's/.*Position: \([-0-9]*\),\([-0-9]*\).*/\2/p')
  # xwd fails now and then while a window maps or unmaps under it: try again.
  for _ in 1 2 3 4 5; do
    xwd -root -silent 2>/dev/null | /usr/bin/convert xwd:- -crop "800x600+$x+$y" +repage "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no screenshot could be taken"
}

# tap KEY: holds a key long enough for the game's poll to see it.
tap() {
  xdotool keydown "$1"
  sleep "${2:-0.15}"
  xdotool keyup "$1"
}

# press KEYS: keys pressed and let go at once (xdotool's names, alt+y for a
# chord). Only for a dialog, which takes its keys as events and so misses
# none; a key still held when it closes would reach the game's next poll
# (ESC quits, ENTER confirms the briefing).
press() {
  xdotool key --delay 20 "$@"
}

# click_button ID TOP yes|cancel: clicks the button of a two-button dialog
# whose buttons stand TOP pixels down its client area.
click_button() {
  local x y w h dx=-42
  [ "$3" = cancel ] && dx=42
  # xdotool puts a framed window lower by its title bar: xwininfo has it right.
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  xdotool mousemove $((x + w / 2 + dx)) $((y + $2 + 12)) >/dev/null
  sleep 0.2
  xdotool click 1
}

# wait_game_exit: waits for the game to end and sets GAME_CODE to its exit code.
wait_game_exit() {
  for _ in $(seq 200); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$GAME_PID" 2>/dev/null && fail "the game did not end"
  GAME_CODE=0
  wait "$GAME_PID" || GAME_CODE=$?
  GAME_PID=""
}

# quit_with_escape: ESC must end the game with exit code 0.
quit_with_escape() {
  # In an open dialog ESC answers it instead; the next poll of play then quits.
  for _ in 1 2 3 4 5; do
    tap Escape 0.5
    sleep 0.3
    kill -0 "$GAME_PID" 2>/dev/null || break
  done
  wait_game_exit
  [ "$GAME_CODE" = "0" ] || fail "ESC ended the game with exit code $GAME_CODE: $(tail -5 "$WORK/game.out")"
}

# pixel_at SHOT X Y: "R,G,B" of one pixel of a screenshot.
pixel_at() {
  /usr/bin/convert "$1" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# The centred message window's line 10 ends its prompt with a green レ in
# cell 17, the last glyph typed; this is a lit dot of its top row, in
# play-area pixels.
PROMPT_DOT="496 444"

# briefing_typed SHOT: true when the briefing's prompt stands on the screen.
briefing_typed() {
  [ "$(pixel_at "$1" $PROMPT_DOT)" = "0,255,0" ]
}

# wait_briefing: waits until a briefing stands typed, its shot in $WORK/brief.png.
wait_briefing() {
  for _ in $(seq 100); do
    shot "$WORK/brief.png"
    briefing_typed "$WORK/brief.png" && return 0
    sleep 0.2
  done
  fail "no briefing with its prompt appeared"
}

# confirm_briefing: SPACE ends a typed briefing; returns once the window has
# gone. Stage 1's goal marker then blinks for 1.5 s before play begins.
confirm_briefing() {
  wait_briefing
  tap space
  for _ in $(seq 50); do
    shot "$WORK/brief.png"
    briefing_typed "$WORK/brief.png" || return 0
    sleep 0.1
  done
  fail "SPACE did not end the briefing: $(focus_report)"
}

# crash_to_retry: confirms the briefing, lets the helicopter fall onto the
# quay and confirms the failure screen, so that the retry question comes.
crash_to_retry() {
  confirm_briefing
  wait_briefing
  tap space
}

# cell_lit SHOT LINE CELL R,G,B: true when the message window, centred at
# (88, 112), shows dots of that colour in the cell (1-based) of the line.
cell_lit() {
  local top=$(( $2 == 0 ? 24 : 52 + 28 * $2 ))
  /usr/bin/convert "$1" -crop "24x28+$((88 + 24 * $3))+$((112 + top))" +repage -format %c histogram:info: |
    grep -q "($4)"
}

# cell_dark SHOT LINE CELL: true when no dot of the cell is lit in any text colour.
cell_dark() {
  local c
  for c in 0,255,0 255,0,0 255,103,0; do cell_lit "$1" "$2" "$3" "$c" && return 1; done
  return 0
}

# differing_pixels A B: how many pixels of two pictures differ.
differing_pixels() {
  /usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true
}

# heli_at SHOT: "X Y" of the helicopter in a screenshot of the play area, or
# "none none": where the picture differs from the scene above the counters,
# less the helicopter picture's own margin of key colour.
heli_at() {
  local pics="$GAME_DIR/pictures" box trim
  box=$(/usr/bin/convert \( "$pics/back.bmp" -crop 800x555+0+0 +repage \) \( "$1" -crop 800x555+0+0 +repage \) \
        -compose difference -composite -threshold 0 -format '%@' info: 2>/dev/null)
  trim=$(/usr/bin/convert "$pics/heli.bmp" -transparent '#FF00FF' -format '%@' info:)
  local bx by tx ty
  bx=$(echo "$box" | sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1/p')
  by=$(echo "$box" | sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\2/p')
  tx=$(echo "$trim" | sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\1/p')
  ty=$(echo "$trim" | sed -n 's/^[0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\)$/\2/p')
  # No difference at all gives an empty box, which ImageMagick places anywhere.
  if [ -z "$bx" ] || [ "${box%%+*}" = "0x0" ] || [ "${box%%+*}" = "800x555" ]; then echo "none none"; return; fi
  echo "$((bx - tx)) $((by - ty))"
}

# close_window ID: what the close box of a window's title bar does: through
# the window manager where one runs, else the close request straight to the
# window, as a task bar would send it.
close_window() {
  if wmctrl -m >/dev/null 2>&1; then
    wmctrl -i -c "$1"
  else
    "$BIN_DIR/tarnell_close_request" "$1"
  fi
}

# answer_by ID WAY TOP: answers a two-button dialog, whose buttons stand TOP
# pixels down its client area, one way: enter, escape, alt-y, click-yes
# (each of them yes), alt-n, close, click-cancel (each of them cancel). The
# pointer then leaves the game's windows, so that it gives no window the keyboard.
answer_by() {
  case $2 in
    enter) press Return ;;
    escape) press Escape ;;
    alt-y) press alt+y ;;
    alt-n) press alt+n ;;
    click-yes) click_button "$1" "$3" yes ;;
    click-cancel) click_button "$1" "$3" cancel ;;
    close) close_window "$1" ;;
    *) fail "no way to answer called $2" ;;
  esac
  xdotool mousemove 5 5 >/dev/null
}

# end_game: ends the running game, as stop_all does.
end_game() {
  kill "$GAME_PID" 2>/dev/null || true
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
}

# first_run ENTRY_WAY HINT_WAY: starts the game anew on a first run, answers
# the name entry and the control hint those ways (the entry's buttons stand
# 92 pixels down, the hint has only its one); the main window must then take
# the keyboard when it shows, and SPACE end the first briefing.
first_run() {
  [ -n "${GAME_PID:-}" ] && end_game
  launch_game "$bin"
  dialog_window 'エントリー'
  answer_by "$DID" "$1" 92
  dialog_window '説明'
  answer_by "$DID" "$2" 0
  main_window_id
  expect_main_focus "the name entry by $1 and the hint by $2"
  confirm_briefing
}

# retry_rounds WAY...: for each way, crashes to the retry question and
# answers it yes that way; the main window must have the keyboard after each,
# and SPACE must then end the next briefing (the next crash_to_retry's first step).
retry_rounds() {
  local way
  for way in "$@"; do
    crash_to_retry
    dialog_window '質問'
    answer_by "$DID" "$way" 67
    expect_main_focus "the retry answer by $way"
  done
}
