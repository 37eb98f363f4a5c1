// Keyboard and joystick input of the play loop, and the two confirmation waits.
#pragma once

#include <cstdint>

namespace tarnell {

// One poll of stick and keys: the step's ControlFlags (1 fire, 2 climb,
// 4 dive, 8 left, 16 right). ESC ends the program, F4 switches the screen.
uint8_t ReadFlightInput();

// The stick's part of the flags: a dead zone of 2 across and 3.5 up and down.
uint8_t StickFlags(double x, double y);

// Waits for SPACE, ENTER or joystick button 1. count is the number of polls
// allowed (0 none, negative no limit); it is 0 after a confirmation.
void WaitConfirm(int32_t& count);

// The briefing's wait: as WaitConfirm, but it pumps window messages, opens
// the menu on M or button 2 outside practice, and ends once PracticeMode is -1.
void WaitConfirmOrMenu(int32_t& count);

}  // namespace tarnell
