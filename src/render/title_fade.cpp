#include "render/title_fade.h"

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "platform/controls.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

TitleFadeState TF;

void PrepareFade(HDC hdc, int32_t& width, int32_t& height, int32_t& levels) {
  // The game prepares the fade once; a test that starts the game again in
  // the same process gets rid of the last run's section first.
  if (TF.FadeDC) {
    SelectObject(TF.FadeDC, TF.FadeOldBitmap);
    DeleteDC(TF.FadeDC);
    DeleteObject(TF.FadeBitmap);
    TF = TitleFadeState{};
  }

  TF.FadeInfos.assign(size_t(levels) + 1, BITMAPINFO{});
  static constexpr int kSteps[] = {0, 51, 102, 153, 204, 255};
  for (int32_t level = 0; level <= levels; ++level) {
    BITMAPINFO& info = TF.FadeInfos[size_t(level)];
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: rows bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8;
    info.bmiHeader.biCompression = 0;
    // Entries 216 to 255 stay black at every level.
    auto scaled = [&](int value) { return uint8_t(RoundHalfEven(double(level * value) / levels)); };
    int entry = 0;
    for (int blue : kSteps)
      for (int green : kSteps)
        for (int red : kSteps) {
          RGBQUAD& q = info.bmiColors[entry++];
          q.rgbBlue = scaled(blue);
          q.rgbGreen = scaled(green);
          q.rgbRed = scaled(red);
          q.rgbReserved = 0;
        }
  }

  TF.FadeBitmap = CreateDIBSection(frmMAIN().hDC(), &TF.FadeInfos[size_t(levels)], DIB_RGB_COLORS, &TF.FadeBits,
                                   nullptr, 0);
  TF.FadeDC = CreateCompatibleDC(hdc);
  TF.FadeOldBitmap = SelectObject(TF.FadeDC, TF.FadeBitmap);
  // The one pass over every pixel: each becomes the index of its nearest cube colour.
  BitBlt(TF.FadeDC, 0, 0, width, height, hdc, 0, 0, SRCCOPY);
}

void DrawFadeLevel(HDC hdc, int32_t& width, int32_t& height, int32_t& level) {
  if (level < 0 || level > int32_t(TF.FadeInfos.size()) - 1) return;
  StretchDIBits(hdc, 0, 0, width, height, 0, 0, width, height, TF.FadeBits, &TF.FadeInfos[size_t(level)],
                DIB_RGB_COLORS, SRCCOPY);
}

void PlayTitleFade() {
  FrmMain& f = frmMAIN();
  PictureBox& layer = f.picTitle(1);
  PictureBox& logo = f.picTitle(0);

  int32_t width = layer.Width();
  int32_t height = layer.Height();
  int32_t levels = 20;
  PrepareFade(layer.hDC(), width, height, levels);

  // No pump inside the loops: only the refreshes reach the screen. Level 21
  // has no table, so the first step down and the last step up only wait.
  for (int32_t level = 21; level >= 1; --level) {
    DrawFadeLevel(layer.hDC(), width, height, level);
    layer.Refresh();
    Sleep(2);
  }

  PlaySound(2, -1, 0);
  logo.SetVisible(true);
  DoEvents();
  InitDirectInput();

  for (int32_t level = 1; level <= 21; ++level) {
    DrawFadeLevel(layer.hDC(), width, height, level);
    layer.Refresh();
    Sleep(2);
  }

  layer.SetVisible(false);
  logo.SetVisible(false);
  layer.SetWidth(0);
  layer.SetHeight(0);
  DoEvents();
  layer.Move(0, kParkedY);
  logo.Move(0, kParkedY);
  DoEvents();

  PlaySound(2, 0, 0);
}

}  // namespace tarnell
