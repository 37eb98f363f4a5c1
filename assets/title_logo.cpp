// The title logo: TARNELL in leaning chrome capitals with a dark edge and a
// fiery rim, for the moment the scene goes dark and the logo comes up with a
// bang. Edges are hard against the magenta key, so no pink fringe shows on the
// shaped window, and every gradient is stepped to stay within 256 colours.
#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/pictures.h"

namespace assets {

namespace {

constexpr int kWidth = 423;
constexpr int kHeight = 58;
constexpr double kTop = 6;       // letters' top and height in pixels
constexpr double kLetterH = 44;
constexpr double kScaleX = 1.22;  // letters are designed 44 units high and widened by this
constexpr double kLean = 0.24;    // italic lean: x shift per pixel of height

using Shape = std::vector<Point>;

struct Letter {
  double width;
  std::vector<Shape> solid;
  std::vector<Shape> holes;
};

Shape Box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Designed on a 44-unit height with strokes 10 units thick.
std::vector<Letter> Letters() {
  const Letter t = {40, {Box(0, 0, 40, 10), Box(15, 0, 25, 44)}, {}};
  const Letter a = {44,
                    {{{16, 0}, {28, 0}, {44, 44}, {33, 44}, {30, 35}, {14, 35}, {11, 44}, {0, 44}}},
                    {{{17.5, 25.5}, {26.5, 25.5}, {22, 11}}}};
  const Letter r = {40,
                    {Box(0, 0, 10, 44), {{0, 0}, {30, 0}, {38, 8}, {38, 19}, {30, 27}, {0, 27}},
                     {{17, 27}, {29, 27}, {40, 44}, {28, 44}}},
                    {{{10, 9}, {25, 9}, {28, 12}, {28, 15}, {25, 18}, {10, 18}}}};
  const Letter n = {40, {Box(0, 0, 10, 44), Box(30, 0, 40, 44), {{0, 0}, {12, 0}, {40, 44}, {28, 44}}}, {}};
  const Letter e = {34, {Box(0, 0, 10, 44), Box(0, 0, 34, 10), Box(0, 17, 29, 27), Box(0, 34, 34, 44)}, {}};
  const Letter l = {34, {Box(0, 0, 10, 44), Box(0, 34, 34, 44)}, {}};
  return {t, a, r, n, e, l, l};
}

// A mask as an image: white inside, black outside.
constexpr Color kIn = Rgb(255, 255, 255);

Image LetterMask() {
  const std::vector<Letter> letters = Letters();
  const double gap = 8;
  double total = -gap;
  for (const Letter& l : letters) total += l.width + gap;
  const double widthPx = total * kScaleX + kLean * kLetterH;
  double x = std::floor((kWidth - widthPx) / 2.0) - 2;
  Image mask(kWidth, kHeight, kBlack);
  const auto place = [&](const Shape& s) {
    Shape out;
    for (const Point& p : s) {
      const double y = kTop + p.y;
      out.push_back({x + p.x * kScaleX + (kTop + kLetterH - y) * kLean, y});
    }
    return out;
  };
  for (const Letter& l : letters) {
    for (const Shape& s : l.solid) FillPolygon(mask, place(s), kIn);
    for (const Shape& s : l.holes) FillPolygon(mask, place(s), kBlack);
    x += (l.width + gap) * kScaleX;
  }
  return mask;
}

Image Grow(const Image& mask, int r) {
  Image out(mask.width, mask.height, kBlack);
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) {
      bool on = false;
      for (int dy = -r; dy <= r && !on; ++dy)
        for (int dx = -r; dx <= r && !on; ++dx)
          if (dx * dx + dy * dy <= r * r + 1 && mask.Contains(x + dx, y + dy) && mask.At(x + dx, y + dy) == kIn) on = true;
      if (on) out.Set(x, y, kIn);
    }
  return out;
}

bool In(const Image& m, int x, int y) { return m.Contains(x, y) && m.At(x, y) == kIn; }

// t from 0 (top of the letters) to 1 (bottom), in 24 steps.
double Step(int y) { return std::round(std::clamp((y - kTop) / kLetterH, 0.0, 1.0) * 24.0) / 24.0; }

// Chrome: bright sky above a sharp horizon, dark ground brightening below.
Color Chrome(double t) {
  if (t < 0.52) return Mix(Rgb(255, 255, 255), Rgb(140, 176, 240), t / 0.52);
  return Mix(Rgb(34, 52, 128), Rgb(214, 226, 255), (t - 0.52) / 0.48);
}

Color Rim(double t) { return Mix(Rgb(255, 226, 70), Rgb(214, 30, 16), t); }

// A four-pointed glint of light on the chrome.
void Glint(Image& img, int cx, int cy, int arm) {
  for (int k = -arm; k <= arm; ++k) {
    const Color c = std::abs(k) <= 1 ? Rgb(255, 255, 255) : Rgb(200, 226, 255);
    img.Set(cx + k, cy, c);
    img.Set(cx, cy + k, c);
  }
  img.Set(cx - 1, cy - 1, Rgb(200, 226, 255));
  img.Set(cx + 1, cy + 1, Rgb(200, 226, 255));
  img.Set(cx - 1, cy + 1, Rgb(200, 226, 255));
  img.Set(cx + 1, cy - 1, Rgb(200, 226, 255));
}

}  // namespace

Image MakeTitleLogo() {
  const Image body = LetterMask();
  const Image edge = Grow(body, 2);
  const Image rim = Grow(body, 4);
  Image img(kWidth, kHeight, kMagenta);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (In(rim, x - 3, y - 3)) img.Set(x, y, Rgb(24, 4, 16));  // shadow
      if (In(rim, x, y)) img.Set(x, y, Rim(Step(y)));
      if (In(edge, x, y)) img.Set(x, y, Rgb(14, 10, 24));
      if (!In(body, x, y)) continue;
      Color c = Chrome(Step(y));
      // Bevel: a light top-left edge and a darker bottom-right edge.
      if (!In(body, x - 1, y - 1) || !In(body, x, y - 1)) c = Mix(c, Rgb(255, 255, 255), 0.7);
      else if (!In(body, x + 1, y + 1) || !In(body, x, y + 1)) c = Scale(c, 0.6);
      img.Set(x, y, c);
    }
  Glint(img, 42, 8, 6);
  Glint(img, 367, 44, 5);
  return img;
}

}  // namespace assets
