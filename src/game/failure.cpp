#include "game/failure.h"

namespace tarnell {

// The failure screen comes with its own code; until then play ends without it.
void ShowStageFailed() {}

}  // namespace tarnell
