// Stage set-up and briefings.
#pragma once

#include <cstdint>

#include "render/message.h"

namespace tarnell {

// Places stage CurrentStage, types its briefing, waits for the player and
// starts the stage clock.
void StartStage(int16_t fromMenu);

// Lines 0 to 7 and the best-time line 9 of CurrentStage's briefing; the
// other lines are left as they are.
void FillBriefing(MessageLines& lines);

}  // namespace tarnell
