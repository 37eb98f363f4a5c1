// The title sequence: the scene darkens, the logo comes up, the scene
// brightens, then logo and fade layer vanish.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace tarnell {

// Set once by PrepareFade and kept for the whole run.
struct TitleFadeState {
  // One bitmap description per brightness level 0 .. levels, each with its
  // own copy of the 216-colour cube scaled to that level.
  std::vector<platform::BITMAPINFO> FadeInfos;
  platform::HBITMAP FadeBitmap = nullptr;  // the 8-bit section of the scene
  void* FadeBits = nullptr;                 // its pixel indices
  platform::HDC FadeDC = nullptr;           // the memory context holding it
  platform::HBITMAP FadeOldBitmap = nullptr;
};
extern TitleFadeState TF;

void PlayTitleFade();
// Builds the colour tables of levels 0 .. levels and the 8-bit copy of what
// hdc shows, each pixel the nearest colour of the cube.
void PrepareFade(platform::HDC hdc, int32_t& width, int32_t& height, int32_t& levels);
// Draws the 8-bit copy into hdc through the colour table of level; nothing
// for a level without a table.
void DrawFadeLevel(platform::HDC hdc, int32_t& width, int32_t& height, int32_t& level);

}  // namespace tarnell
