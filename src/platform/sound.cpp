/*
 * Forwards the game's sound calls to the backend and keeps no state of its own. A failure to open
 * the device or load a file becomes a fatal message, while play, stop and the setters share one
 * backend call that takes an operation and a signed value.
 */
#include "platform/sound.h"

#include "platform/backend.h"
#include "platform/system.h"

namespace platform {

void OpenSoundDevice() {
  std::string why;
  if (!TheBackend().OpenSound(why)) FatalError("cannot open the sound device: " + why);
}

int CreateSoundBuffer(const std::string& path) {
  std::string why;
  const int buffer = TheBackend().CreateSoundBuffer(path, why);
  // Zero is a valid buffer number; only a negative result means failure.
  if (buffer < 0) FatalError("cannot load the sound file " + path + ": " + why);
  return buffer;
}

int32_t SoundBufferFrequency(int buffer) { return TheBackend().SoundBufferFrequency(buffer); }
void PlaySoundBuffer(int buffer, bool looping) {
  TheBackend().SoundBufferCall(buffer, looping ? SoundOp::Loop : SoundOp::Play, 0);
}
void StopSoundBuffer(int buffer) { TheBackend().SoundBufferCall(buffer, SoundOp::Stop, 0); }
// The shared value is signed, so a frame must stay below 2147483648 to arrive unchanged.
void SetSoundBufferPosition(int buffer, uint32_t frame) {
  TheBackend().SoundBufferCall(buffer, SoundOp::Position, int32_t(frame));
}
void SetSoundBufferPan(int buffer, int32_t pan) { TheBackend().SoundBufferCall(buffer, SoundOp::Pan, pan); }
void SetSoundBufferFrequency(int buffer, int32_t hz) { TheBackend().SoundBufferCall(buffer, SoundOp::Frequency, hz); }
void SetSoundBufferVolume(int buffer, int32_t volume) { TheBackend().SoundBufferCall(buffer, SoundOp::Volume, volume); }

}  // namespace platform
