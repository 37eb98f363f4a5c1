#pragma once

namespace tarnell {

// The stage-6 ride on the rescue boat's deck, from berth A to berth B.
void RideRescueBoat();
// The rescue boat rises at x 210 to y 504; in stage 7 it carries the helicopter.
void RaiseRescueBoat();

}  // namespace tarnell
