#include "game/goals.h"

namespace tarnell {

// The goal routines come with the stage goals; until then no landing clears a stage.
int16_t CheckGoalLanding() { return 0; }

}  // namespace tarnell
