// The missile and the stage-7 enemy bullet, one step at a time.
#pragma once

#include <cstdint>

namespace tarnell {

// Returns -1 when a goal routine asks for a new game, else 0.
int16_t StepMissile();
void StepEnemyBullet();

}  // namespace tarnell
