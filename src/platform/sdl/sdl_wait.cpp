// Kept apart from the rest: the X headers that SDL_syswm.h brings define
// macros (KeyPress, Expose, Cursor) that clash with the layer's own names.
#include "platform/sdl/sdl_dialog.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace platform::sdl_dialog {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The X connection behind the program's windows, or null off X.
Display* XDisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) return info.info.x11.display;
  return nullptr;
}

// Whether something waits on the connection's socket after up to ms; a
// signal, and a lost connection, count as something.
bool SocketReadable(Display* display, int ms) {
  pollfd p{ConnectionNumber(display), POLLIN, 0};
  return poll(&p, 1, ms) != 0;
}

}  // namespace

bool WaitForEvent(SDL_Window* window, uint32_t ms) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
  // On X, one poll of the server's connection: SDL's own timed wait pumps
  // twice around it, which at a thousand waits a second costs a core's 1%.
  // The next pump takes whatever came or was already read.
  if (Display* display = XDisplayOf(window)) {
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    return SocketReadable(display, int(ms));
  }
  SDL_WaitEventTimeout(nullptr, int(ms));
  return true;
}

bool XConnectionQuiet(SDL_Window* window, bool socketSeenQuiet) {
  Display* display = XDisplayOf(window);
  return display && XEventsQueued(display, QueuedAlready) == 0 && (socketSeenQuiet || !SocketReadable(display, 0));
}

#else

bool WaitForEvent(SDL_Window*, uint32_t ms) {
  if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) SDL_WaitEventTimeout(nullptr, int(ms));
  return true;
}
bool XConnectionQuiet(SDL_Window*, bool) { return false; }

#endif

}  // namespace platform::sdl_dialog
