// The X server's connection and the window manager on it, kept apart from the
// rest of the backend because Xlib's header defines names (Cursor, Expose)
// that clash with ours.
#pragma once

struct SDL_Window;

namespace platform {

// From now on a broken connection to the X server ends the program at once,
// with a message on standard error and exit code 1.
void EndOnLostX11Connection();

// Whether a window manager runs on the X display of a window: one that
// follows the EWMH names a window of its own in _NET_SUPPORTING_WM_CHECK on
// the root window, and that window names itself the same way (a manager that
// ended may leave the root's property behind). Not on X: true, as every
// Wayland compositor manages its windows.
bool X11WindowManagerRuns(SDL_Window* any);

// True when X gives the keyboard to no program's window: to none, to the
// window under the pointer, to the root, or to the window manager's own
// window. False off X.
bool X11KeyboardAdrift(SDL_Window* any);

}  // namespace platform
