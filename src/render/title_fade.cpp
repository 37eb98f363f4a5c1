#include "render/title_fade.h"

#include "devices/joystick.h"
#include "forms/frm_main.h"
#include "platform/controls.h"

namespace tarnell {

// Until the fade itself is in, the title only sets up the devices and
// uncovers the play area, as its closing steps do.
void PlayTitleFade() {
  FrmMain& f = frmMAIN();
  platform::DoEvents();
  InitDirectInput();
  f.picTitle(1).SetVisible(false);
  f.picTitle(0).SetVisible(false);
  f.picTitle(1).SetWidth(0);
  f.picTitle(1).SetHeight(0);
  platform::DoEvents();
  f.picTitle(1).Move(0, 601);
  f.picTitle(0).Move(0, 601);
  platform::DoEvents();
}

}  // namespace tarnell
