// The backend for players: a real window, the real clock and real input.
#pragma once

namespace platform {

// Starts SDL and installs its backend; a failure ends the program with a message.
void UseSdl();

}  // namespace platform
