// The dialog window and every control it carries.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/dialog_widgets.h"

namespace tarnell {

using platform::CommandButton;
using platform::ImageControl;
using platform::ShapeControl;
using platform::TextBox;

class FrmDlg : public platform::DialogForm {
 public:
  FrmDlg();

  // Puts the window and every control into their designed state: as the
  // window is when it is made, and again after its close box destroyed it.
  void LoadDesigned();

  TextBox txtMsg{"txtMsg"};
  TextBox txtInput{"txtInput"};
  CommandButton& cmd(int i) { return *cmd_.at(size_t(i)); }
  ImageControl& imgIcon(int i) { return *icon_.at(size_t(i)); }
  ShapeControl& shp(int i) { return *shp_.at(size_t(i)); }

  platform::Cursor crosshairCursor;

 private:
  std::array<std::unique_ptr<CommandButton>, 3> cmd_;
  std::array<std::unique_ptr<ImageControl>, 4> icon_;
  std::array<std::unique_ptr<ShapeControl>, 2> shp_;
};

// The one dialog window of the run, made at the first use.
FrmDlg& frmDLG();
// Forgets the dialog window, for a fresh start in tests.
void UnloadFrmDlg();

}  // namespace tarnell
