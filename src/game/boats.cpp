#include "game/boats.h"

namespace tarnell {

// The boat animations come with their own code; until then the ride is over at once.
void RideRescueBoat() {}
// Placeholder until the boat animations are in: the boat does not rise, and stage 5 and 7 start without it.
void RaiseRescueBoat() {}

}  // namespace tarnell
