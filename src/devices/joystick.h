// The joystick and its force-feedback effects.
#pragma once

#include <cstdint>
#include <functional>

namespace tarnell {

void InitDirectInput();
// x and y: the stick; button: 1 while button 1 is held, 2 while button 2 is
// held (2 wins), 0 otherwise. All stay 0 without a joystick.
void ReadJoystick(double& x, double& y, int32_t& button);
// Whether a joystick is there to be read.
bool JoystickAttached();
void StartEffect(int32_t n);
void StopEffect(int32_t n);

// Until the joystick is opened: what ReadJoystick reports, set by tests.
struct StickState {
  double x = 0, y = 0;
  int32_t button = 0;
};
void SetPlaceholderStick(std::function<StickState()> read);

}  // namespace tarnell
