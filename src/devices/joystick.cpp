#include "devices/joystick.h"

#include "devices/device_calls.h"

namespace tarnell {

namespace {
std::function<StickState()> g_placeholderStick;
}  // namespace

void SetPlaceholderStick(std::function<StickState()> read) { g_placeholderStick = std::move(read); }

// No joystick is opened yet: the stick reads as centred and no button held,
// unless a test stands in for it.
void InitDirectInput() {}
void ReadJoystick(double& x, double& y, int32_t& button) {
  const StickState s = g_placeholderStick ? g_placeholderStick() : StickState{};
  x = s.x;
  y = s.y;
  button = s.button;
}
// Until the joystick is opened, only a test's stand-in counts as one.
bool JoystickAttached() { return bool(g_placeholderStick); }
// Effects are only recorded until the force-feedback device is in.
void StartEffect(int32_t n) { RecordDeviceCall("StartEffect", n); }
void StopEffect(int32_t n) { RecordDeviceCall("StopEffect", n); }

}  // namespace tarnell
