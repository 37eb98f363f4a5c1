#pragma once

namespace tarnell {

// The title sequence: the scene darkens, the logo comes up, the scene
// brightens, then logo and fade layer vanish.
void PlayTitleFade();

}  // namespace tarnell
