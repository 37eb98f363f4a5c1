// Helicopter flight: one step of steering and motion, and the automatic climb.
#pragma once

#include <cstdint>

namespace tarnell {

// One flight step driven by a ControlFlags byte: a missile launch when fire
// is held, acceleration while the input stays the same, drift, the move in
// whole pixels, speed limits and bounds. The caller moves the sprite.
void StepHelicopter(uint8_t flags);

// Lifts the helicopter off a pad or deck: steps climb steps back to back,
// moving the sprite and pumping messages after each.
void AutoClimb(int32_t steps);

}  // namespace tarnell
