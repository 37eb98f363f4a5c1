// The failure sequence of a stage: the explosion and the text for FailCause.
#pragma once

#include <cstdint>

#include "game/results.h"

namespace tarnell {

// The failure text as typed: the heading and up to three lines by cause;
// a cause outside 1 to 7 gives the heading alone.
MessageLines StageFailedLines(uint8_t cause);

// Blows the helicopter up where it stands, types the text for FailCause and
// waits for the player's confirmation.
void ShowStageFailed();

}  // namespace tarnell
