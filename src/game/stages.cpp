#include "game/stages.h"

#include "game/state.h"
#include "platform/system.h"

namespace tarnell {

// The stage table and the briefings come with their own code; until then a
// stage starts as if the player confirmed the briefing at once: no weapon,
// and the clock runs from now.
void StartStage(int16_t) {
  M.WeaponEnabled = kFalse;
  M.StageTimerOn = kTrue;
  M.StageStartTick = platform::GetTickCount();
}

}  // namespace tarnell
