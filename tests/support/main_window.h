// A fresh main window on the headless backend, with the generated pictures.
#pragma once

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "devices/device_calls.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell::testing {

inline platform::HeadlessBackend& FreshMainWindow(platform::ScreenInfo screen = {}) {
  platform::HeadlessBackend& be = platform::UseHeadless(screen);
  ResetModMain();
  S = SpriteState{};
  LoadFrmMain().Load(platform::ProgramFolder() + "/");
  RecordDeviceCalls(true);
  return be;
}

}  // namespace tarnell::testing
