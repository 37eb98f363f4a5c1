// The X server's connection, watched apart from the rest of the backend
// because Xlib's header defines names (Cursor, Expose) that clash with ours.
#pragma once

namespace platform {

// From now on a broken connection to the X server ends the program at once,
// with a message on standard error and exit code 1.
void EndOnLostX11Connection();

}  // namespace platform
