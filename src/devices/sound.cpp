/*
 * Turns the game's sound requests into calls on platform buffers, which LoadSoundBuffers must
 * first store in M. Play, pitch and pan requests reach a buffer only while the sound setting is on
 * and the number has one. Requests also pass through a recorder shared with other device code,
 * which keeps them in one list.
 */
#include "devices/sound.h"

#include <string>

#include "devices/device_calls.h"
#include "game/state.h"
#include "platform/sound.h"
#include "records/records_state.h"

namespace tarnell {

namespace {

bool recording = false;

// The device's buffer for sound n, or -1: number 0 and sounds not yet loaded
// (a quit during the name entry) have none.
int BufferOf(int32_t n) { return n >= 1 && n <= 12 ? M.SoundBuffers[size_t(n)] : -1; }

// Exactly "ON": "on" or anything else is off.
bool SoundOn() { return R.SoundSetting == "ON"; }

}  // namespace

std::vector<DeviceCall>& DeviceCalls() {
  static std::vector<DeviceCall> calls;
  return calls;
}

// Switching off keeps the calls already listed.
void RecordDeviceCalls(bool on) { recording = on; }

void RecordDeviceCall(const char* what, int32_t a, int32_t b, int32_t c) {
  if (recording) DeviceCalls().push_back({what, a, b, c});
}

void LoadSoundBuffers() {
  platform::OpenSoundDevice();
  std::string path;
  for (int32_t n = 1; n <= 12; ++n) {
    path = M.AppDir + "tarnell_w" + (n < 10 ? "0" : "") + std::to_string(n) + ".wav";
    M.SoundBuffers[size_t(n)] = platform::CreateSoundBuffer(path);
    // Pitch changes start from this stored rate, so repeated ones do not add up.
    M.SoundBaseFreq[size_t(n)] = platform::SoundBufferFrequency(M.SoundBuffers[size_t(n)]);
  }
}

void PlaySound(int32_t n, int32_t play, int32_t loop) {
  // Recorded before the checks, so a muted request is still listed.
  RecordDeviceCall("PlaySound", n, play, loop);
  const int buffer = BufferOf(n);
  if (!SoundOn() || buffer < 0) return;
  if (play == -1) {
    platform::SetSoundBufferPosition(buffer, 0);
    platform::PlaySoundBuffer(buffer, loop == -1);
  } else if (play == 0) {
    platform::StopSoundBuffer(buffer);
    platform::SetSoundBufferPan(buffer, 0);
  }
}

void SetSoundFrequency(int32_t n, int32_t y) {
  RecordDeviceCall("SetSoundFrequency", n, y);
  const int buffer = BufferOf(n);
  if (!SoundOn() || buffer < 0) return;
  // A larger y lowers the pitch: y 100 gives 500 below the base rate.
  platform::SetSoundBufferFrequency(buffer, M.SoundBaseFreq[size_t(n)] - y * 5);
}

void SetSoundPan(int32_t n, int32_t x) {
  RecordDeviceCall("SetSoundPan", n, x);
  const int buffer = BufferOf(n);
  if (!SoundOn() || buffer < 0) return;
  // x 0 gives -800, 400 the centre 0, and 800 gives 800.
  platform::SetSoundBufferPan(buffer, x * 2 - 800);
}

void RewindSound(int32_t n) {
  RecordDeviceCall("RewindSound", n);
  const int buffer = BufferOf(n);
  if (buffer >= 0) platform::SetSoundBufferPosition(buffer, 0);
}

}  // namespace tarnell
