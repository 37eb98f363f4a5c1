// The joystick and its force-feedback effects.
#pragma once

#include <cstdint>

namespace tarnell {

// Opens the first attached joystick and looks up effect slots 0 to 3 on it.
void InitDirectInput();
// x and y: the stick, whole numbers from -7 to 6; button: 1 while button 1
// is held, 2 while button 2 is held (2 wins), 0 otherwise. All stay 0
// without a joystick. A joystick that cannot be read ends the program.
void ReadJoystick(double& x, double& y, int32_t& button);
// Whether a joystick is there to be read.
bool JoystickAttached();
// Each start and stop of slot n (0 to 3) acts on a fresh effect object.
void StartEffect(int32_t n);
void StopEffect(int32_t n);

}  // namespace tarnell
