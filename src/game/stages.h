// Stage set-up and briefings.
#pragma once

#include <cstdint>

namespace tarnell {

// Places stage CurrentStage, types its briefing, waits for the player and
// starts the stage clock.
void StartStage(int16_t fromMenu);

}  // namespace tarnell
