#include "devices/device_calls.h"
#include "devices/sound.h"

namespace tarnell {

std::vector<DeviceCall>& DeviceCalls() {
  static std::vector<DeviceCall> calls;
  return calls;
}

void RecordDeviceCall(const std::string& what, int32_t a, int32_t b, int32_t c) {
  DeviceCalls().push_back({what, a, b, c});
}

// Sound output comes with the sound device; until then the calls are only
// recorded, and nothing is heard.
void LoadSoundBuffers() {}
void PlaySound(int32_t n, int32_t play, int32_t loop) { RecordDeviceCall("PlaySound", n, play, loop); }
void SetSoundFrequency(int32_t n, int32_t y) { RecordDeviceCall("SetSoundFrequency", n, y); }
void SetSoundPan(int32_t n, int32_t x) { RecordDeviceCall("SetSoundPan", n, x); }
void RewindSound(int32_t n) { RecordDeviceCall("RewindSound", n); }

}  // namespace tarnell
