// The stage goals and the common tail of a cleared stage.
#pragma once

#include <cstdint>

namespace tarnell {

// Each returns -1 when the caller is to start a new game (after a practice
// stage or the all-clear), else 0, with the next stage set up when this one
// was cleared.

// Stage 2: a low missile exploding at the target line.
int16_t HitTargetStage2();
// Stage 6: a low missile exploding at the target, which moves on after each hit.
int16_t HitTargetsStage6();
// Stage 7: a high missile reaching the enemy's face.
int16_t HitEnemyStage7();
// The landing-goal test of a step without a missile in flight. May set FailCause 5.
int16_t CheckGoalLanding();

}  // namespace tarnell
