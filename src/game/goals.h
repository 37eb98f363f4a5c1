// The stage goals.
#pragma once

#include <cstdint>

namespace tarnell {

// The landing-goal test of a step without a missile in flight: -1 when a
// new game is to start, else 0. May set FailCause 5.
int16_t CheckGoalLanding();

}  // namespace tarnell
