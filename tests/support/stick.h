// A scripted joystick for the headless game: attached before InitDirectInput
// opens it, and moved by the values ReadJoystick is to report.
#pragma once

#include <cmath>
#include <cstdint>

#include "devices/joystick.h"
#include "platform/headless/headless_backend.h"

namespace tarnell::testing {

// The smallest axis value that ReadJoystick reports as v, from -7 to 6.
inline int32_t AxisFor(int v) {
  for (int32_t l = 0; l <= 65535; ++l)
    if (std::floor((double(l) - 32768) * 0.00002136 * 10) == v) return l;
  return -1;
}

// Sets the stick so that ReadJoystick gives x, y and the button value
// (1: button 1 alone, 2: button 2 alone, 0: none).
inline void SetStick(platform::DIJOYSTATE& s, int x, int y, int button) {
  s.lX = AxisFor(x);
  s.lY = AxisFor(y);
  s.rgbButtons[0] = button == 1 ? 0x80 : 0;
  s.rgbButtons[1] = button == 2 ? 0x80 : 0;
}

// Attaches a stick without force feedback, lets InitDirectInput open it
// and returns its state.
inline platform::DIJOYSTATE& AttachStick(platform::HeadlessBackend& be) {
  be.AttachJoystick();
  InitDirectInput();
  return be.Stick();
}

}  // namespace tarnell::testing
