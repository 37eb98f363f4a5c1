#!/usr/bin/env bash
# The sound of the real game, through SDL's disk audio driver, which writes
# what the mixer gives the device to a file, in real time: while the engine
# runs the file holds sound in every 50 ms; with OFF in the settings file it
# holds silence from the start.
. "$(dirname "$0")/lib.sh"
bin=$1
export GAME_AUDIO_DRIVER=disk
# The device format the game asks for: 44.1 kHz, 16-bit, stereo.
FRAME_BYTES=4 RATE=44100

audio_bytes() { stat -c %s "$SDL_DISKAUDIOFILE" 2>/dev/null || echo 0; }

# quiet_windows FROM TO: how many 50 ms windows of the file between those
# byte offsets have an RMS level under 100 of 32767 (the engine's is in the
# thousands); "none" when the stretch is shorter than one window.
quiet_windows() {
  local from=$1 to=$2 window=$((RATE * FRAME_BYTES / 20))
  [ $((to - from)) -ge "$window" ] || { echo none; return; }
  od -An -v -t d2 -w4 -j "$from" -N $((to - from)) "$SDL_DISKAUDIOFILE" |
    awk -v per=$((RATE / 20)) '{ s += $1 * $1 + $2 * $2; n++; if (n == per) { if (sqrt(s / (2 * n)) < 100) q++; s = 0; n = 0; w++ } }
         END { print q + 0 }'
}

# nonzero_samples: samples other than 0 in the whole file.
nonzero_samples() {
  od -An -v -t d2 -w2 "$SDL_DISKAUDIOFILE" | awk '$1 != 0 { c++ } END { print c + 0 }'
}

# fly_a_while: from a typed briefing, confirms it and holds the climb key, so
# the helicopter climbs to the top of its range and crashes into nothing;
# sets FROM and TO to the file's length 3 s and 4.5 s after the confirmation.
fly_a_while() {
  confirm_briefing
  xdotool keydown Down
  sleep 3  # the goal marker's blink and its beeps are over by now
  FROM=$(audio_bytes)
  sleep 1.5
  TO=$(audio_bytes)
  xdotool keyup Down
}

start_x

# With the sound on: the engine, heard in every window once play runs.
export SDL_DISKAUDIOFILE="$WORK/on.raw"
start_game "$bin"
fly_a_while
[ "$TO" -gt "$FROM" ] || fail "the disk audio file did not grow during play ($FROM -> $TO bytes)"
quiet=$(quiet_windows "$FROM" "$TO")
[ "$quiet" = 0 ] || fail "the engine was silent in $quiet windows of 50 ms during play"
quit_with_escape
echo "sound on: $((TO - FROM)) bytes of engine, no quiet window"

# With OFF in the settings file, written as the game writes it: silence.
{
  for _ in $(seq 27); do printf '12/19@60000\\KORBO\r\n'; done
  printf '\r\nOFF\r\nKORBO\r\n 0\r\n'
} >"$GAME_DIR/Tarnell.ini"
export SDL_DISKAUDIOFILE="$WORK/off.raw"
relaunch_game
answer_dialog 'エントリー' Return
find_main_window
fly_a_while
[ "$TO" -gt "$FROM" ] || fail "the disk audio file did not grow with the sound off ($FROM -> $TO bytes)"
loud=$(nonzero_samples)
[ "$loud" = 0 ] || fail "with the sound off the game still played: $loud samples other than 0 in $(audio_bytes) bytes"
quit_with_escape
echo "sound off: $(audio_bytes) bytes, all silent"
echo "sound test passed"
