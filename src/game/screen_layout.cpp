#include "game/screen_layout.h"

#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "render/message.h"
#include "render/small_font.h"

namespace tarnell {

using namespace platform;

void SetupScreen() {
  FrmMain& f = frmMAIN();
  const ScreenInfo s = GetScreen();

  // The client area is 800 x 600 pixels at any resolution setting.
  const int width = s.twipsPerPixelX * 800;
  const int height = s.twipsPerPixelY * 600;
  const int screenW = s.widthPx * s.twipsPerPixelX;
  const int screenH = s.heightPx * s.twipsPerPixelY;
  const int top = screenH / 2 - height / 2;
  const int left = screenW / 2 - width / 2;
  f.Move(left, top, width, height);

  M.WindowLeft = f.Left();
  M.WindowTop = f.Top();
  M.WindowWidth = f.Width();
  M.WindowHeight = f.Height();

  f.picP.Move(0, 0, 800, 600);

  M.HeliWidth = f.picAnimePatten(0).Width();
  M.HeliHeight = f.picAnimePatten(0).Height();

  // The small font: a mask sheet and a glyph sheet, built once.
  SetBounds(f.picBuhin, -1, -1, 655, 123);
  SetBounds(f.picMask, -1, -1, 655, 123);
  int w = 655, h = 123;
  BuildMask(f.picMask.hDC(), f.FontSrc.hDC(), w, h);
  BitBlt(f.picBuhin.hDC(), 0, 0, 655, 123, f.picMask.hDC(), 0, 0, MERGEPAINT);
  BitBlt(f.picBuhin.hDC(), 0, 0, 655, 123, f.FontSrc.hDC(), 0, 0, SRCAND);

  // Both counters start out showing the scene under them.
  f.picTim.Move(300, 560, 325, 35);
  BitBlt(f.picTim.hDC(), 0, 0, f.picTim.Width(), 35, f.picBack.hDC(), f.picTim.Left(), f.picTim.Top(), SRCCOPY);
  f.Picture2.Move(3, 560, 100, 35);
  BitBlt(f.Picture2.hDC(), 0, 0, f.Picture2.Width(), 35, f.picBack.hDC(), f.Picture2.Left(), f.Picture2.Top(),
         SRCCOPY);

  f.Picture4.Move(0, 601);

  // The title layer covers the play area with a copy of the scene; the logo
  // is centred over it (188.5 rounds to 188).
  PictureBox& layer = f.picTitle(1);
  PictureBox& logo = f.picTitle(0);
  layer.Move(f.picP.Left(), f.picP.Top(), f.picP.Width(), f.picP.Height());
  BitBlt(layer.hDC(), 0, 0, layer.Width(), layer.Height(), f.picBack.hDC(), 0, 0, SRCCOPY);
  logo.Move(RoundHalfEven(layer.Width() / 2.0 - logo.Width() / 2.0),
            RoundHalfEven(layer.Height() / 2.0 - logo.Height() / 2.0));

  FillFontRows();
}

void RepaintPlayArea() {
  FrmMain& f = frmMAIN();
  BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, SRCCOPY);
  f.picP.Refresh();
}

}  // namespace tarnell
