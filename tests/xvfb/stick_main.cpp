// The real game on the SDL backend with SDL's virtual joystick "Virtual Pad"
// (two axes, two buttons, rumble) attached before start-up, since no
// device can be plugged in here. The pad takes one command a line from
// standard input:
//   axis N V      N 0 or 1, V 0 to 65535 (32768 the centre)
//   button N 1|0  N 0 or 1: the game's buttons 1 and 2, down or up
//   unplug        the pad goes away
// Every rumble the game asks for is written to standard output as
// "rumble LOW HIGH".
#include <SDL.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "game/main_flow.h"
#include "platform/sdl/sdl_backend.h"
#include "support/virtual_pad.h"

namespace {

int Rumble(void*, Uint16 low, Uint16 high) {
  std::printf("rumble %u %u\n", unsigned(low), unsigned(high));
  std::fflush(stdout);
  return 0;
}

// Applies the commands as they come; the game reads the pad on its own thread.
void FollowCommands(SDL_Joystick* pad, int index) {
  for (std::string line; std::getline(std::cin, line);) {
    std::istringstream in(line);
    std::string what;
    int n = -1, v = -1;
    in >> what >> n >> v;
    SDL_LockJoysticks();
    if (what == "axis" && n >= 0 && n <= 1 && v >= 0 && v <= 65535)
      SDL_JoystickSetVirtualAxis(pad, n, Sint16(v - 32768));
    else if (what == "button" && n >= 0 && n <= 1 && (v == 0 || v == 1))
      SDL_JoystickSetVirtualButton(pad, n, v ? SDL_PRESSED : SDL_RELEASED);
    else if (what == "unplug")
      SDL_JoystickDetachVirtual(index);
    else
      std::fprintf(stderr, "tarnell_stick: not a command: %s\n", line.c_str());
    SDL_UnlockJoysticks();
  }
}

}  // namespace

int main() {
  platform::UseSdl();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
    std::fprintf(stderr, "tarnell_stick: no joystick subsystem: %s\n", SDL_GetError());
    return 2;
  }
  SDL_VirtualJoystickDesc desc = tarnell::testing::VirtualPadDesc(Rumble);
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  SDL_Joystick* pad = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  if (!pad) {
    std::fprintf(stderr, "tarnell_stick: no virtual joystick: %s\n", SDL_GetError());
    return 2;
  }
  std::thread(FollowCommands, pad, index).detach();
  tarnell::Main();
}
