/*
 * Holds the single shared game state; a reset assigns fresh defaults.
 */
#include "game/state.h"

namespace tarnell {

ModMain M;

void ResetModMain() { M = ModMain{}; }

}  // namespace tarnell
