#include "game/projectiles.h"

namespace tarnell {

// Missile and bullet flight come with their own code; until then nothing flies.
int16_t StepMissile() { return 0; }
void StepEnemyBullet() {}

}  // namespace tarnell
