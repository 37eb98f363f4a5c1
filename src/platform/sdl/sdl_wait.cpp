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

}  // namespace platform::sdl_dialog
