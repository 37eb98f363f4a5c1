// The message window: a gunmetal frame holding two dark display panels. The
// panels' unlit dots sit on the same 4-pixel grid as the large font, so a
// glyph cell copied to x = 24k and a line's top y covers them dot for dot.
#include <algorithm>
#include <cmath>

#include "assets/pictures.h"

namespace assets {

namespace {

constexpr int kWidth = 625;
constexpr int kHeight = 376;

struct Panel {
  int x0, y0, x1, y1;
};
constexpr Panel kPanels[] = {{22, 9, 607, 60}, {22, 73, 607, 367}};

Color FrameColor(int x, int y) {
  // Brushed metal: a gentle vertical gradient with fine horizontal grain.
  Color c = Mix(Rgb(104, 110, 126), Rgb(62, 66, 80), double(y) / kHeight);
  const int grain = static_cast<int>((static_cast<uint32_t>(y) * 2654435761u >> 28) % 5) - 2;
  c = Scale(c, 1.0 + grain * 0.015 + 0.02 * std::sin(x * 0.05 + y * 0.9));
  return c;
}

// A bevel `width` pixels wide around the rectangle, lit from the top left:
// raised means light top and left edges, sunken the reverse.
void Bevel(Image& img, int x0, int y0, int x1, int y1, int width, bool raised) {
  const Color light = Rgb(196, 202, 214);
  const Color dark = Rgb(26, 28, 36);
  for (int i = 0; i < width; ++i) {
    const double fade = 1.0 - 0.25 * i;
    const Color topLeft = Scale(raised ? light : dark, raised ? fade : 1.0);
    const Color bottomRight = Scale(raised ? dark : light, raised ? 1.0 : fade);
    for (int x = x0 + i; x <= x1 - i; ++x) {
      img.Set(x, y0 + i, topLeft);
      img.Set(x, y1 - i, bottomRight);
    }
    for (int y = y0 + i; y <= y1 - i; ++y) {
      img.Set(x0 + i, y, topLeft);
      img.Set(x1 - i, y, bottomRight);
    }
  }
}

void Screw(Image& img, int cx, int cy) {
  for (int y = cy - 3; y <= cy + 3; ++y)
    for (int x = cx - 3; x <= cx + 3; ++x) {
      const double d = std::hypot(x - cx, y - cy);
      if (d > 3.2) continue;
      Color c = Mix(Rgb(200, 204, 214), Rgb(70, 74, 86), std::clamp((x - cx + y - cy + 4) / 8.0, 0.0, 1.0));
      if (d > 2.4) c = Rgb(30, 32, 40);
      img.Set(x, y, c);
    }
  for (int k = -2; k <= 2; ++k) img.Set(cx + k, cy - k, Rgb(34, 36, 44));  // the slot
}

}  // namespace

Image MakeMessageFrame() {
  Image img(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) img.Set(x, y, FrameColor(x, y));
  Bevel(img, 0, 0, kWidth - 1, kHeight - 1, 3, true);
  for (const Panel& p : kPanels) {
    Bevel(img, p.x0 - 3, p.y0 - 3, p.x1 + 3, p.y1 + 3, 3, false);
    img.FillRect(p.x0, p.y0, p.x1, p.y1, kBlack);
    // Unlit dots: 2x2 at every multiple of 4 where the whole dot fits.
    for (int y = (p.y0 + 3) / 4 * 4; y + 1 <= p.y1; y += 4)
      for (int x = (p.x0 + 3) / 4 * 4; x + 1 <= p.x1; x += 4) img.FillRect(x, y, x + 1, y + 1, kDotUnlit);
  }
  for (int y : {34, 216, 356}) {
    Screw(img, 11, y);
    Screw(img, 615, y);
  }
  return img;
}

}  // namespace assets
