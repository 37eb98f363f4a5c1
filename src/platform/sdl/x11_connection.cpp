#include "platform/sdl/x11_connection.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

namespace platform {

namespace {
// Xlib calls this when the connection breaks. Its own default would print and
// exit, but SDL's keeps the program spinning on the dead connection. Nothing
// can be shown any more, and no X or SDL call may follow, hence _exit.
int LostDisplay(Display*) {
  static const char message[] = "tarnell: the connection to the display was lost; the game ends.\n";
  if (write(STDERR_FILENO, message, sizeof message - 1) < 0) _exit(1);
  _exit(1);
}

Display* DisplayOf(SDL_Window* w) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// The manager's window may be gone while the root still names it: reading
// it must not end the program through Xlib's default error handler.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

::Window CheckWindowOn(Display* d, ::Window on) {
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window named = None;
  if (XGetWindowProperty(d, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = ::Window(*reinterpret_cast<unsigned long*>(data));  // format 32 comes as longs
  if (data) XFree(data);
  return named;
}

// The window manager's own window, or None when no manager runs.
::Window ManagerWindow(Display* d) {
  XSync(d, False);
  auto* before = XSetErrorHandler(IgnoreError);
  const ::Window named = CheckWindowOn(d, DefaultRootWindow(d));
  const ::Window self = named == None ? None : CheckWindowOn(d, named);
  XSync(d, False);
  XSetErrorHandler(before);
  return named != None && self == named ? named : None;
}
}  // namespace

void EndOnLostX11Connection() { XSetIOErrorHandler(LostDisplay); }

bool X11WindowManagerRuns(SDL_Window* any) {
  Display* d = DisplayOf(any);
  return !d || ManagerWindow(d) != None;
}

bool X11KeyboardAdrift(SDL_Window* any) {
  Display* d = DisplayOf(any);
  if (!d) return false;
  ::Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(d)) return true;
  const ::Window manager = ManagerWindow(d);
  return manager != None && focus == manager;
}

}  // namespace platform
