#include "devices/joystick.h"

#include "devices/device_calls.h"

namespace tarnell {

// No joystick is opened yet: the stick reads as centred and no button held.
void InitDirectInput() {}
void ReadJoystick(double& x, double& y, int32_t& button) {
  x = 0;
  y = 0;
  button = 0;
}
// Effects are only recorded until the force-feedback device is in.
void StartEffect(int32_t n) { RecordDeviceCall("StartEffect", n); }
void StopEffect(int32_t n) { RecordDeviceCall("StopEffect", n); }

}  // namespace tarnell
