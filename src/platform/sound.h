// The sound device and its buffers, as the game uses them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Each ends the program with a message naming the device or the file when it fails.
void OpenSoundDevice();
// Returns the buffer's number.
int CreateSoundBuffer(const std::string& path);

int32_t SoundBufferFrequency(int buffer);
// Starts from the beginning, also a buffer that already plays.
void PlaySoundBuffer(int buffer, bool looping);
void StopSoundBuffer(int buffer);
void SetSoundBufferPosition(int buffer, uint32_t frame);
// Hundredths of a dB: -800 lowers the right channel by 8 dB, +800 the left.
void SetSoundBufferPan(int buffer, int32_t pan);
void SetSoundBufferFrequency(int buffer, int32_t hz);
// Hundredths of a dB below full, 0 to -10000.
void SetSoundBufferVolume(int buffer, int32_t volume);

}  // namespace platform
