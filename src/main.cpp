/*
 * Selects the SDL backend before the game starts using the platform.
 */
#include "game/main_flow.h"
#include "platform/sdl/sdl_backend.h"

int main() {
  platform::UseSdl();
  tarnell::Main();
}
