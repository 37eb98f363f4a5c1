// What the SDL backend needs for the dialog window: its icon, frame,
// typed text and the clipboard.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/gdi.h"
#include "platform/region.h"

namespace platform::sdl_dialog {

// The shift argument of a key handler from SDL's modifier state.
int ShiftOf(Uint16 mod);
void SetIcon(SDL_Window* window, const Bitmap& icon);
void Borders(SDL_Window* window, int& top, int& left, int& bottom, int& right);
void TextInput(SDL_Window* window, bool on, const Rect& caret);
std::string Clipboard();
// Waits up to ms for input, without taking it; window is any of the program's.
// False when nothing came over the X connection meanwhile (true off X).
bool WaitForEvent(SDL_Window* window, uint32_t ms);
// True when the X connection has nothing for the program: no event that Xlib
// has read and queued, none waiting on the socket (not looked at again when
// the caller has just seen it quiet). False off X.
bool XConnectionQuiet(SDL_Window* window, bool socketSeenQuiet);

}  // namespace platform::sdl_dialog
