// The main window as a stage shows it, on the headless backend: the scene
// painted, the helicopter at (50, 50), the title layer hidden.
#pragma once

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell::bench {

inline FrmMain& ReadyWindow() {
  platform::UseHeadless();
  ResetModMain();
  FrmMain& f = LoadFrmMain();
  f.Load(platform::ProgramFolder() + "/");
  SetupScreen();
  InitSprites();
  platform::BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, platform::SRCCOPY);
  f.picTitle(1).SetVisible(false);
  S.Sprites[0]->Move(50, 50);
  f.Show();
  return f;
}

}  // namespace tarnell::bench
