// Key state by virtual-key code, read straight from the keyboard without
// dispatching any window message.
#pragma once

#include <cstdint>

namespace platform {

enum VirtualKey : int {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_INSERT = 0x2D, VK_DELETE = 0x2E,
  VK_NUMPAD0 = 0x60, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD3 = 0x63,
  VK_F1 = 0x70, VK_F4 = 0x73, VK_M = 0x4D,
};

// Bit 15 while the key is down; bit 0 when it was pressed since the last query.
int16_t GetAsyncKeyState(int vk);

// Applies one key change to the key state (the pump does this for every key event).
void KeyChanged(int vk, bool down);
// Forgets every key: for a fresh start in tests.
void ResetKeyState();

// Gives the main window the keyboard if it shows and no dialog does. Called
// when a window shows, hides or closes, and when the keyboard has left the
// game's windows for none at all.
void KeyboardToMainWindow();

}  // namespace platform
