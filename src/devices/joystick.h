// The joystick and its force-feedback effects.
#pragma once

#include <cstdint>

namespace tarnell {

void InitDirectInput();
// x and y: the stick; button: 1 while button 1 is held, 2 while button 2 is
// held (2 wins), 0 otherwise. All stay 0 without a joystick.
void ReadJoystick(double& x, double& y, int32_t& button);
void StartEffect(int32_t n);
void StopEffect(int32_t n);

}  // namespace tarnell
