#!/usr/bin/env bash
# The title in the real window: from the window's first showing a quick
# series of raw screenshots catches the scene darker than it is, and the
# scene then stands in its full colours, not the fade's 216-colour copy,
# before stage 1's briefing is typed.
. "$(dirname "$0")/lib.sh"
bin=$1
trap 'kill ${SHOTS_PID:-} 2>/dev/null || true; stop_all' EXIT

start_x
launch_game "$bin"
pics="$GAME_DIR/pictures"
answer_dialog 'エントリー' Return
dialog_window '説明'
point_at_window "$DID"

# Screenshots as fast as xwd takes them from the moment the main window
# shows (right after the hint is answered), kept raw and looked at afterwards.
mkdir -p "$WORK/raw"
(
  until xdotool search --onlyvisible --name '^tarnel$' >/dev/null 2>&1; do :; done
  for n in $(seq -w 1 150); do xwd -root -silent >"$WORK/raw/$n.xwd" 2>/dev/null || rm -f "$WORK/raw/$n.xwd"; done
) &
SHOTS_PID=$!
press Return
main_window_id
wait_briefing
kill "$SHOTS_PID" 2>/dev/null || true
wait "$SHOTS_PID" 2>/dev/null || true
SHOTS_PID=""

# The play area's mean brightness (0 to 1), and the moon's.
mean_of() { /usr/bin/convert "$1" -crop "$2" +repage -colorspace gray -format '%[fx:mean]' info:; }
scene_mean=$(mean_of "$pics/back.bmp" 800x600+0+0)
moon_scene=$(mean_of "$pics/back.bmp" 60x60+50+30)
# The sky above the message window (rows 0 to 111), right of where the
# helicopter waits for the first stage, holds colours that are
# not in the cube, so its full colours and the fade's copy differ there.
off_cube=$(/usr/bin/convert "$pics/back.bmp" -crop 670x112+130+0 +repage -format %c histogram:info: |
  sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1 \2 \3/p' |
  awk '$1 % 51 || $2 % 51 || $3 % 51 { n++ } END { print n + 0 }')
[ "$off_cube" -gt 0 ] || fail "the sky holds only cube colours: the check could not tell the copy from the scene"
/usr/bin/convert "$pics/back.bmp" -crop 670x112+130+0 +repage "$WORK/sky.png"

shots=$(ls "$WORK/raw" | wc -l)
[ "$shots" -ge 10 ] || fail "only $shots screenshots were taken"
dark="" full=""
for f in "$WORK"/raw/*.xwd; do
  /usr/bin/convert "xwd:$f" -crop 800x600+112+84 +repage "$WORK/frame.png" 2>/dev/null || continue
  if [ -z "$dark" ]; then
    # Darker than the scene, yet no black screen: the scene itself shown
    # dimmed, its moon still brighter than the rest of the picture.
    m=$(mean_of "$WORK/frame.png" 800x600+0+0)
    moon=$(mean_of "$WORK/frame.png" 60x60+50+30)
    if awk -v m="$m" -v s="$scene_mean" -v moon="$moon" -v ms="$moon_scene" \
      'BEGIN { exit !(m > 0.05 * s && m < 0.8 * s && moon > 2 * m && moon < 0.8 * ms) }'; then
      dark=$(basename "$f")
      echo "frame $dark of $shots is darker: mean $m against the scene's $scene_mean"
    fi
    continue
  fi
  /usr/bin/convert "$WORK/frame.png" -crop 670x112+130+0 +repage "$WORK/frame_sky.png"
  if [ "$(differing_pixels "$WORK/sky.png" "$WORK/frame_sky.png")" = "0" ]; then
    briefing_typed "$WORK/frame.png" && fail "the scene's full colours came back only with the briefing typed (frame $(basename "$f"))"
    full=$(basename "$f")
    echo "frame $full shows the scene in full colour again"
    break
  fi
done
[ -n "$dark" ] || { KEEP_WORK=1; fail "none of $shots screenshots showed the scene darkened"; }
[ -n "$full" ] || { KEEP_WORK=1; fail "after the dark frame $dark, no screenshot showed the scene's full colours before the briefing"; }

quit_with_escape
echo "title fade test passed"
