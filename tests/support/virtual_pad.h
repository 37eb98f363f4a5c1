// SDL's virtual joystick as the tests attach it: a game controller named
// "Virtual Pad" with the left stick's two axes, the south and east buttons,
// and rumble reported to `rumble`.
#pragma once

#include <SDL.h>

namespace tarnell::testing {

inline SDL_VirtualJoystickDesc VirtualPadDesc(int (*rumble)(void*, Uint16, Uint16)) {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = 2;
  desc.nbuttons = 2;
  desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
  desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_A) | (1u << SDL_CONTROLLER_BUTTON_B);
  desc.name = "Virtual Pad";
  desc.Rumble = rumble;
  return desc;
}

}  // namespace tarnell::testing
