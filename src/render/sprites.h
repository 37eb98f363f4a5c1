// The sprite array and the shaped windows of every moving object.
#pragma once

#include <array>

#include "platform/controls.h"

namespace tarnell {

struct SpriteState {
  std::array<platform::PictureBox*, 10> Sprites{};
  int32_t FirstSprite = 0;
  int32_t LastSprite = 0;
  float PlayerSpriteIndex = 0;
};
extern SpriteState S;

void InitSprites();

// An object out of use waits hidden just below the play area.
constexpr int32_t kParkedY = 601;
// Hides the control, then moves it to (0, kParkedY).
void Park(platform::PictureBox& p);
// Gives the control's window the region of its non-key pixels; -1 when set.
int ApplyTransparentShape(platform::PictureBox& pic, platform::COLORREF& transColor);
// A new region of the pixels that differ from transColor; a transColor of -1
// (all bits set) is replaced by the colour of pixel (0, 0).
platform::HRGN RegionFromPicture(platform::PictureBox& pic, platform::COLORREF& transColor);

}  // namespace tarnell
