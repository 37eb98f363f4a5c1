// The rescue boat's scripted animations and the ending.
#pragma once

namespace tarnell {

// Stages 5 and 7: the boat rises from below the play area at x 210; in
// stage 7 it carries the helicopter up with it.
void RaiseRescueBoat();
// Stage 6: boat and helicopter dive from the left berth and come up 435 px
// further right. The ride's duration is left out of the stage time.
void RideRescueBoat();
// After stage 8: boat and helicopter sink, then a dot drifts across the sky.
void PlayEnding();

}  // namespace tarnell
