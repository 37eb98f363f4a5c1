// Window or full screen, and the orderly end of the program.
#pragma once

namespace tarnell {

void ToggleFullScreen();
// Stops every sound and effect, gives the display back and ends the program.
[[noreturn]] void QuitGame();

}  // namespace tarnell
