#include "render/small_font.h"

#include "forms/frm_main.h"
#include "platform/text.h"

namespace tarnell {

using namespace platform;

void SetBounds(PictureBox& obj, int left, int top, int width, int height) {
  if (left != -1) obj.SetLeft(left);
  if (top != -1) obj.SetTop(top);
  if (width != -1) obj.SetWidth(width);
  if (height != -1) obj.SetHeight(height);
}

void BuildMask(HDC destDC, HDC srcDC, int& width, int& height) {
  const COLORREF key = GetPixel(srcDC, 1, 1);
  HDC memDC = CreateCompatibleDC(srcDC);
  HBITMAP mono = CreateBitmap(width, height, 1, 1, nullptr);
  HBITMAP old = SelectObject(memDC, mono);
  SetBkColor(srcDC, key);
  // Colour to monochrome: the key becomes white, every other colour black.
  BitBlt(memDC, 0, 0, width, height, srcDC, 0, 0, SRCCOPY);
  // Monochrome to colour: white takes dest's background, black its text colour.
  BitBlt(destDC, 0, 0, width, height, memDC, 0, 0, SRCCOPY);
  SelectObject(memDC, old);
  DeleteDC(memDC);
  DeleteObject(mono);
}

namespace {
// Cell p - 1 of the glyph row holds character p of this map.
const std::string kSmallFontMap = " 0123456789.\"#$%&?-,/:=+*M";
}  // namespace

void DrawSmallText(PictureBox& pic, const std::string& text) {
  FrmMain& f = frmMAIN();
  BitBlt(pic.hDC(), 0, 0, 325, 35, f.picBack.hDC(), pic.Left(), pic.Top(), SRCCOPY);
  // One cell per character, however many bytes it takes.
  size_t at = 0;
  for (int i = 0; at < text.size(); ++i) {
    const char32_t c = NextCharacter(text, at);
    const size_t p = c < 0x80 ? kSmallFontMap.find(char(c)) + 1 : 0;  // 0 when not in the map
    const int x = 25 * i;
    const int sx = 25 * (int(p) - 1);
    // A character outside the map would read left of the sheets: the scene shows.
    if (p == 0) continue;
    BitBlt(pic.hDC(), x, 0, 25, 35, f.picMask.hDC(), sx, 0, SRCAND);
    BitBlt(pic.hDC(), x, 0, 25, 35, f.picBuhin.hDC(), sx, 0, SRCPAINT);
  }
  pic.Refresh();
}

}  // namespace tarnell
