#include "platform/sdl/x11_connection.h"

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
}  // namespace

void EndOnLostX11Connection() { XSetIOErrorHandler(LostDisplay); }

}  // namespace platform
