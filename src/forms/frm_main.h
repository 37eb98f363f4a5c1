// The main window and every control it carries, in their stacking order.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/controls.h"

namespace tarnell {

using platform::PictureBox;

class FrmMain : public platform::Form {
 public:
  FrmMain();

  // Reads every picture and cursor from the program's pictures folder; a
  // missing or unreadable one stops the program with a message.
  void Load(const std::string& appDir);

  PictureBox& picAnimePatten(int i) { return *anime_.at(size_t(i)); }
  PictureBox& picTitle(int i) { return *title_.at(size_t(i)); }

  PictureBox Picture1;  // menu button, with the thin border
  PictureBox Picture4;  // message window
  PictureBox Picture3;  // large font sheet
  PictureBox Picture2;  // missile counter
  PictureBox TekiTama;  // stage-7 enemy bullet
  PictureBox FontSrc;   // small font source
  PictureBox picTim;    // time display
  PictureBox picBuhin;  // small font glyph sheet
  PictureBox picBack;   // the background scene
  PictureBox picMask;   // small font mask sheet
  PictureBox TekiMen;   // stage-7 enemy face
  PictureBox picP;      // the play area

  platform::Cursor invisibleCursor;
  platform::Cursor crosshairCursor;

 private:
  std::array<std::unique_ptr<PictureBox>, 11> anime_;
  std::array<std::unique_ptr<PictureBox>, 2> title_;
};

// The one main window of the run; LoadFrmMain makes a fresh one.
FrmMain& frmMAIN();
FrmMain& LoadFrmMain();

}  // namespace tarnell
