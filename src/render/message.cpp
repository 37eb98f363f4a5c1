#include "render/message.h"

#include <vector>

#include "devices/display.h"
#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "platform/controls.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/text.h"

namespace tarnell {

using namespace platform;

std::array<std::string, 5> FontRows;

const char* const kMessagePrompt = "      $ﾎﾞﾀﾝｦ ｵｼﾃｸﾚ";

void FillFontRows() {
  FontRows[0] = "　０１２３４５６７８９：＝＊＋ー（）ｕｄｎｒ．［］ｅ";
  FontRows[1] = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
  FontRows[2] = "アイウエオカキクケコサシスセソタチツテトナニヌネノ";
  FontRows[3] = "ハヒフヘホマミムメモヤユヨラリルレロワヲン゛゜！？＃";
  FontRows[4] = "ァィゥェォッャュョ";
}

namespace {

constexpr int kCellW = 24;
constexpr int kCellH = 28;
const std::string kIdeographicSpace = "　";

int LineTop(int n) { return n == 0 ? 24 : 52 + 28 * n; }

bool Down(int vk) { return GetAsyncKeyState(vk) < 0; }

// The glyph's row and 1-based cell in FontRows, or row -1 when no row holds it.
void FindGlyph(const std::string& fullWidth, int& row, int& place) {
  for (int r = 0; r < 5; ++r) {
    const std::vector<std::string> chars = Characters(FontRows[size_t(r)]);
    for (size_t i = 0; i < chars.size(); ++i)
      if (chars[i] == fullWidth) {
        row = r;
        place = int(i) + 1;
        return;
      }
  }
  row = -1;
  place = 0;
}

}  // namespace

void DrawMessage(MessageLines& lines, int16_t addPrompt, int32_t& delayMs) {
  FrmMain& f = frmMAIN();
  f.Picture4.Cls();
  f.Picture4.SetVisible(true);
  f.Picture4.Refresh();

  DoEvents();

  if (addPrompt != 0) lines[10] = kMessagePrompt;

  int band = 0;
  for (int n = 0; n <= 10; ++n) {
    int k = 1;
    for (const std::string& ch : Characters(lines[size_t(n)])) {
      if (ch == "$" || ch == "&" || ch == "/") {
        band = ch == "$" ? 0 : ch == "&" ? 140 : 280;
      } else {
        const std::string full = ToFullWidth(ch);
        int r, p;
        FindGlyph(full, r, p);
        // A character that no row holds would be copied from outside the
        // sheet, where nothing of it lies: its cell keeps the frame's unlit dots.
        if (r >= 0)
          BitBlt(f.Picture4.hDC(), kCellW * k, LineTop(n), kCellW, kCellH, f.Picture3.hDC(), kCellW * (p - 1),
                 band + kCellH * r, SRCCOPY);
        if (full != kIdeographicSpace) {
          if (delayMs != 0) {
            PlaySound(8, -1, 0);
          } else {
            PlaySound(8, 0, 0);
            RewindSound(8);
          }
          if (delayMs != 0) f.Picture4.Refresh();
        } else {
          Sleep(uint32_t(delayMs));
        }
        Sleep(uint32_t(delayMs));
        ++k;
      }

      double x = 0, y = 0;
      int32_t button = 0;
      ReadJoystick(x, y, button);
      // Both keys are queried in every poll, as each query clears its pressed bit.
      const bool space = Down(VK_SPACE);
      const bool enter = Down(VK_RETURN);
      if (space || enter || button == 1) {
        delayMs = 0;
        PlaySound(8, 0, 0);
      }
      if (Down(VK_ESCAPE)) QuitGame();
      if (Down(VK_M)) delayMs = 0;
    }
  }

  PlaySound(8, 0, 0);
  RewindSound(8);
  f.Picture4.Refresh();
}

}  // namespace tarnell
