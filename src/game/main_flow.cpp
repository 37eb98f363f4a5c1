#include "game/main_flow.h"

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "game/state.h"
#include "platform/input.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

// For now: lay out the window, paint the scene, show the helicopter, wait for ESC.
void Main() {
  if (PrevInstance()) EndProgram(0);
  ResetModMain();
  FrmMain& f = LoadFrmMain();
  f.Load(ProgramFolder() + "/");
  SetupScreen();
  InitSprites();
  BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, SRCCOPY);
  f.picP.Refresh();
  f.picTitle(1).SetVisible(false);
  S.Sprites[0]->Move(50, 50);
  f.Show();
  for (;;) {
    DoEvents();
    if (GetAsyncKeyState(VK_ESCAPE) < 0) EndProgram(0);
    Sleep(8);
  }
}

}  // namespace tarnell
