#include "devices/display.h"

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "records/records_state.h"

namespace tarnell {

// Full screen is the whole screen at the desktop's own display mode: no mode
// is changed, so nothing is left to give back but the window. Nothing here
// can fail in a way the game hears of; the flag moves on in any case.
void ToggleFullScreen() {
  FrmMain& f = frmMAIN();
  if (R.FullScreen == 0) {
    f.SetFullScreen(true);
    R.FullScreen = 1;
  } else if (R.FullScreen == 1) {
    f.SetFullScreen(false);
    R.FullScreen = 0;
    f.Move(M.WindowLeft, M.WindowTop, M.WindowWidth, M.WindowHeight);
  }
  // An edited settings file's other values switch nothing.
  platform::DoEvents();
}

void QuitGame() {
  for (int32_t n = 0; n <= 3; ++n) StopEffect(n);
  for (int32_t n = 0; n <= 12; ++n) PlaySound(n, 0, 0);
  // The display goes back to the desktop, from the window too.
  frmMAIN().SetFullScreen(false);
  platform::EndProgram(0);
}

}  // namespace tarnell
