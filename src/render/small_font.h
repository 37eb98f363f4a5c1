// The small bitmap font of the time display and the missile counter.
#pragma once

#include <string>

#include "platform/controls.h"

namespace tarnell {

// Stores each value other than -1 into the control's left, top, width or height.
void SetBounds(platform::PictureBox& obj, int left, int top, int width, int height);

// Writes a two-colour mask of src into dest: white where src has the colour of
// its pixel (1, 1), black elsewhere.
void BuildMask(platform::HDC destDC, platform::HDC srcDC, int& width, int& height);

// Draws a text in the small font into picTim or Picture2: the scene under
// the control first, then each glyph through its mask; then a refresh.
void DrawSmallText(platform::PictureBox& pic, const std::string& text);

}  // namespace tarnell
