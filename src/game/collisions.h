// The per-step collision and landing test of the flying helicopter.
#pragma once

#include <cstdint>

namespace tarnell {

// Tests the helicopter against the scene's colours, the stage-7 bullet and
// face, the stage-4 hostage, and handles pad and deck landings. Returns the
// failure code of the step (0 none); an overload writes FailCause 7 itself.
uint8_t CheckCollisions();

}  // namespace tarnell
