#include "game/boats.h"

namespace tarnell {

// The boat animations come with their own code; until then the ride is over at once.
void RideRescueBoat() {}

}  // namespace tarnell
