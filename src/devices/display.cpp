#include "devices/display.h"

#include "platform/system.h"

namespace tarnell {

// The window stays a window until the display mode switch is in.
void ToggleFullScreen() {}

void QuitGame() { platform::EndProgram(0); }

}  // namespace tarnell
