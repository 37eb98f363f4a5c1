#pragma once

namespace tarnell {

// The stage-6 ride on the rescue boat's deck, from berth A to berth B.
void RideRescueBoat();

}  // namespace tarnell
