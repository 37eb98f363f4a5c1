#include "devices/joystick.h"

namespace tarnell {

// No joystick is opened yet: the stick reads as centred and no button held.
void InitDirectInput() {}
void ReadJoystick(double& x, double& y, int32_t& button) {
  x = 0;
  y = 0;
  button = 0;
}
void StartEffect(int32_t) {}
void StopEffect(int32_t) {}

}  // namespace tarnell
