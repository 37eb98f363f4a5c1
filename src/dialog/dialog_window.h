// The event handlers of the dialog window.
#pragma once

#include <cstdint>

namespace tarnell {

// The buttons' one Click handler: 0 and 2 answer yes, 1 cancels.
void cmd_Click(int16_t index);
// The window became the program's active window.
void DialogActivate();
// Key preview: every key of the window, before the focused control.
void DialogKeyDown(int16_t keyCode, int16_t shift);
// The input box's character filter; 0 cancels the character.
void InputKeyPress(int16_t& keyAscii);
void MessageTextClick();

}  // namespace tarnell
