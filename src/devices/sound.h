// The twelve sound buffers: play, loop, stop, pan and pitch.
#pragma once

#include <cstdint>

namespace tarnell {

// Loads buffers 1 to 12 from AppDir's tarnell_w01.wav .. tarnell_w12.wav.
void LoadSoundBuffers();
// play -1: rewind and play (looping when loop is -1); play 0: stop and centre the pan.
void PlaySound(int32_t n, int32_t play, int32_t loop);
void SetSoundFrequency(int32_t n, int32_t y);
void SetSoundPan(int32_t n, int32_t x);
// Puts a buffer's play position back to its start (whatever the sound setting).
void RewindSound(int32_t n);

}  // namespace tarnell
