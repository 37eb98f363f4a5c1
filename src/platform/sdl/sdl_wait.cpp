// Kept apart from the rest: the X headers that SDL_syswm.h brings define
// macros (KeyPress, Expose, Cursor) that clash with the layer's own names.
#include "platform/sdl/sdl_dialog.h"

#include <SDL_syswm.h>
#include <poll.h>

namespace platform::sdl_dialog {

void WaitForEvent(SDL_Window* window, uint32_t ms) {
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  // On X, one poll of the server's connection: SDL's own timed wait pumps
  // twice around it, which at a thousand waits a second costs a core's 1%.
  // The next pump takes whatever came or was already read.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    pollfd p{ConnectionNumber(info.info.x11.display), POLLIN, 0};
    poll(&p, 1, int(ms));
    return;
  }
#endif
  SDL_WaitEventTimeout(nullptr, int(ms));
}

bool XConnectionQuiet(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    Display* display = info.info.x11.display;
    if (XEventsQueued(display, QueuedAlready) > 0) return false;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    return poll(&p, 1, 0) == 0;  // a lost connection reads as not quiet, and the pump reports it
  }
#endif
  (void)window;
  return false;
}

}  // namespace platform::sdl_dialog
