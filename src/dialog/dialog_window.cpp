#include "dialog/dialog_window.h"

#include "forms/frm_dlg.h"
#include "game/state.h"
#include "platform/input.h"
#include "platform/text.h"

namespace tarnell {

void cmd_Click(int16_t index) {
  FrmDlg& d = frmDLG();
  switch (index) {
    case 0:
    case 2:
      M.DialogResult = std::string(1, '1');  // a plain literal trips a false -Wrestrict in GCC 12
      // An emptied box answers "1"; a box of blanks answers "".
      if (!d.txtInput.Text().empty()) M.DialogResult = platform::Trim(d.txtInput.Text());
      d.Hide();
      break;
    case 1:
      M.DialogResult = "";
      d.Hide();
      break;
    default: break;
  }
}

void DialogActivate() {
  FrmDlg& d = frmDLG();
  d.MakeTopmost();
  if (d.txtInput.Visible()) {
    d.SetFocus(&d.txtInput);
    d.txtInput.SetSelStart(0);
    d.txtInput.SetSelLength(platform::CharacterCount(d.txtInput.Text()));
  }
}

void DialogKeyDown(int16_t keyCode, int16_t) {
  // ESC answers like the yes button, in every kind of dialog.
  if (keyCode == platform::VK_ESCAPE) cmd_Click(0);
}

void InputKeyPress(int16_t& keyAscii) {
  const int k = keyAscii;
  const bool refused = (k >= 34 && k <= 39) || (k >= 42 && k <= 45) || k == 47 || (k >= 58 && k <= 63) || k == 92;
  if (refused) {
    keyAscii = 0;
    return;
  }
  if (k == 13) {
    keyAscii = 0;
    frmDLG().SetFocus(&frmDLG().cmd(0));
  }
}

void MessageTextClick() {
  FrmDlg& d = frmDLG();
  if (d.txtInput.Visible()) d.SetFocus(&d.txtInput);
  if (d.cmd(2).Visible()) d.SetFocus(&d.cmd(2));
}

}  // namespace tarnell
