#include "dialog/dialog.h"

#include <algorithm>
#include <array>

#include "devices/joystick.h"
#include "dialog/dialog_window.h"
#include "forms/frm_dlg.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tarnell {

using namespace platform;

namespace {
DialogAnswerer g_answerer;

// The lines of a message: ";" breaks them, and line 50 takes all the rest.
struct DialogLines {
  std::array<std::string, 51> line;  // 1 to 50
  int count = 1;
};

DialogLines SplitMessage(const std::string& text) {
  DialogLines m;
  int n = 1;
  for (const std::string& ch : Characters(text)) {
    if (n > 50) n = 50;
    if (ch == ";")
      ++n;
    else
      m.line[size_t(n)] += ch;
  }
  m.count = std::min(n, 50);
  return m;
}

// The button columns from the client width the window has now. An odd width
// leaves half a pixel, which goes to the left.
void PlaceButtonColumns(FrmDlg& d) {
  const int cw = d.ClientWidth();
  d.cmd(0).SetLeft(cw / 2 - 80 - 2);
  d.cmd(1).SetLeft(cw / 2 + 2);
  d.cmd(2).SetLeft(cw / 2 - 40);
}

FrmDlg& TheDialog() {
  FrmDlg& d = frmDLG();
  if (!d.Activate) {
    d.Activate = [] { DialogActivate(); };
    d.KeyDown = [](int keyCode, int shift) { DialogKeyDown(int16_t(keyCode), int16_t(shift)); };
    d.txtInput.KeyPress = [](int& keyAscii) {
      int16_t k = int16_t(std::clamp(keyAscii, -32768, 32767));
      InputKeyPress(k);
      keyAscii = k;
    };
    d.txtMsg.Click = [] { MessageTextClick(); };
    for (int16_t i = 0; i < 3; ++i) d.cmd(i).Click = [i] { cmd_Click(i); };
    // Borders that the window system reports only once the window shows
    // change the client width: the columns follow it.
    d.Resized = [] { PlaceButtonColumns(frmDLG()); };
  }
  return d;
}
}  // namespace

void SetDialogAnswerer(DialogAnswerer answerer) { g_answerer = std::move(answerer); }

std::string ShowDialog(const std::string& text, const std::string& caption, const std::string& kind,
                       const std::string& code) {
  // Headless tests about something else answer in the player's place.
  if (g_answerer) return g_answerer(text, caption, kind, code);

  M.DialogResult = "";
  FrmDlg& d = TheDialog();
  // After the close box the window is made anew, in its designed state.
  if (d.Destroyed()) d.LoadDesigned();
  d.Hide();

  const DialogLines m = SplitMessage(text);
  size_t maxBytes = 0;
  std::string joined;
  for (int i = 1; i <= m.count; ++i) {
    maxBytes = std::max(maxBytes, Cp932Width(m.line[size_t(i)]));
    if (i > 1) joined += "\r\n";
    joined += m.line[size_t(i)];
  }
  d.txtMsg.SetText(joined);

  for (int i = 0; i < 4; ++i) {
    d.imgIcon(i).SetVisible(false);
    d.imgIcon(i).Move(16, 16, 32, 32);
  }
  std::string title;
  const char* codes[4] = {"?", "!", "H", "F"};
  const char* titles[4] = {"質問", "注意", "ヘルプ", "Korbo Tech"};
  for (int i = 0; i < 4; ++i)
    if (code == codes[i]) {
      d.imgIcon(i).SetVisible(true);
      d.SetIcon(d.imgIcon(i).Picture());
      title = titles[i];
    }
  d.SetCaption(caption.empty() ? title : caption);

  const ScreenInfo s = GetScreen();
  const double points = d.txtMsg.FontSize();
  int h = RoundHalfEven(points * 20 * m.count / s.twipsPerPixelY);
  if (h < 32) h = 32;
  int w = RoundHalfEven(points * 20 * double(maxBytes) / s.twipsPerPixelX / 2);
  const bool oneButton = kind.empty() || kind == "Y";
  if (oneButton && w < 40) w = 40;
  if (!oneButton && w < 100) w = 100;

  d.shp(0).Move(8, 8, w + 64, h + 16);
  d.txtMsg.Move(56, 16, w, h);
  d.txtMsg.SetFontSize(s.twipsPerPixelY * 12.0 / 20, s.twipsPerPixelY);

  const int f = d.shp(0).Top() + d.shp(0).Height() + 3;
  d.shp(1).Move(8, f, w + 64, 33);
  d.shp(1).SetVisible(false);
  d.txtInput.Move(d.shp(1).Left() + 4, d.shp(1).Top() + 3, w + 54, 25);
  d.txtInput.SetFontSize(s.twipsPerPixelY * 14.0 / 20, s.twipsPerPixelY);
  d.txtInput.SetVisible(false);
  d.txtInput.SetText("");
  for (int i = 0; i < 3; ++i) {
    d.cmd(i).Move(d.cmd(i).Left(), f + 8, 80, d.cmd(i).Height());
    d.cmd(i).SetVisible(false);
  }

  d.SetOuterSize(d.shp(0).Left() + d.shp(0).Width() + 8, d.cmd(2).Top() + d.cmd(2).Height() + 31);
  PlaceButtonColumns(d);

  if (oneButton) {
    d.cmd(2).SetVisible(true);
    d.SetDefault(&d.cmd(2));
  } else if (kind == "YN") {
    d.cmd(0).SetVisible(true);
    d.cmd(1).SetVisible(true);
    d.SetDefault(&d.cmd(0));
  } else if (kind == "INPUT") {
    d.txtInput.SetText(code);
    d.txtInput.SetVisible(true);
    d.shp(1).SetVisible(true);
    d.cmd(0).SetVisible(true);
    d.SetDefault(&d.cmd(0));
    d.cmd(1).SetVisible(true);
    for (int i = 0; i < 3; ++i) d.cmd(i).SetTop(f + 33);
    d.SetOuterSize(d.OuterWidth(), d.cmd(0).Top() + d.cmd(0).Height() + 31);
  }

  DoEvents();
  d.Show();

  // The wait. It pumps the window's messages and follows the stick on every pass.
  int16_t chosen = 0;
  while (frmDLG().Visible()) {
    DoEvents();
    if (M.JoystickInDialogs == kTrue) {
      double x = 0, y = 0;
      int32_t button = 0;
      ReadJoystick(x, y, button);
      FrmDlg& now = frmDLG();
      if (now.cmd(0).Visible()) {
        if (x < -1) {
          now.SetFocus(&now.cmd(0));
          chosen = 0;
        }
        if (x > 1) {
          now.SetFocus(&now.cmd(1));
          chosen = 1;
        }
        if (button == 1) cmd_Click(chosen);
      }
      if (now.cmd(2).Visible() && button == 1) cmd_Click(2);
    }
    // Between passes, wait for input: 1 ms while a stick is followed, so it
    // is still read a thousand times a second; else input alone can end the
    // wait, and it ends the sleep at once.
    if (frmDLG().Visible()) WaitForInput(M.JoystickInDialogs == kTrue && JoystickAttached() ? 1 : 10);
  }
  return Trim(M.DialogResult);
}

}  // namespace tarnell
