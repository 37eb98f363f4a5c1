// The dialog's four 32 x 32 icons. Magenta is their transparent part: the
// dialog's black panel shows through it. The three icons keep to a handful
// of flat colours; only the emblem shades its gold.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/pictures.h"

namespace assets {

namespace {

// A disc of radius r around (cx, cy), sampled at pixel centres.
void FillDisc(Image& img, double cx, double cy, double r, Color c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) img.Set(x, y, c);
    }
}

// A question mark drawn as pixel art into a 12 x 20 box at (x, y).
void QuestionMark(Image& img, int x, int y, Color c) {
  const Image art = FromArt({"...######...",
                             "..########..",
                             ".###....###.",
                             ".###....###.",
                             "........###.",
                             ".......####.",
                             "......####..",
                             ".....####...",
                             ".....###....",
                             ".....###....",
                             ".....###....",
                             "............",
                             ".....###....",
                             ".....###....",
                             ".....###...."},
                            {{'.', kMagenta}, {'#', c}});
  img.Paste(art, x, y, kMagenta);
}

}  // namespace

Image MakeIconQuestion() {
  Image img(32, 32, kMagenta);
  FillDisc(img, 16, 16, 15, Rgb(0, 96, 0));
  FillDisc(img, 16, 16, 13.5, Rgb(0, 160, 48));
  QuestionMark(img, 10, 8, Rgb(255, 255, 255));
  return img;
}

Image MakeIconCaution() {
  Image img(32, 32, kMagenta);
  const Color border = Rgb(128, 96, 0), yellow = Rgb(255, 224, 0), ink = Rgb(0, 0, 0);
  FillPolygon(img, {{16, 1}, {31.5, 29.5}, {0.5, 29.5}}, border);
  FillPolygon(img, {{16, 4.5}, {28.5, 27.5}, {3.5, 27.5}}, yellow);
  img.FillRect(15, 10, 16, 20, ink);
  img.FillRect(14, 11, 17, 17, ink);
  img.FillRect(15, 23, 16, 24, ink);
  return img;
}

Image MakeIconHelp() {
  Image img(32, 32, kMagenta);
  const Color cover = Rgb(96, 32, 144), spine = Rgb(56, 16, 88), pages = Rgb(240, 240, 224);
  // A closed book seen from the front: pages along the bottom and right, spine on the left.
  img.FillRect(5, 3, 27, 27, cover);
  img.FillRect(5, 3, 8, 27, spine);
  img.FillRect(9, 26, 28, 28, pages);
  img.FillRect(27, 4, 28, 28, pages);
  img.FillRect(5, 29, 28, 29, spine);
  QuestionMark(img, 12, 7, Rgb(255, 224, 0));
  return img;
}

Image MakeIconEmblem() {
  Image img(32, 32, kMagenta);
  const Color red = Rgb(200, 16, 24), darkRed = Rgb(120, 8, 16);
  // Two ribbon tails hanging below the medallion, cut in a V.
  FillPolygon(img, {{8, 14}, {15, 14}, {13, 31.5}, {10.5, 28}, {6, 30.5}}, red);
  FillPolygon(img, {{17, 14}, {24, 14}, {26, 30.5}, {21.5, 28}, {19, 31.5}}, darkRed);
  // The medallion: gold shaded from the top left, a darker rim and a raised star.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double dx = x + 0.5 - 16, dy = y + 0.5 - 12, d = std::sqrt(dx * dx + dy * dy);
      if (d > 11) continue;
      const double light = 0.55 + 0.45 * std::clamp(1.0 - (dx + dy + 11) / 30.0, 0.0, 1.0);
      const Color gold = Scale(Rgb(255, 200, 40), light);
      img.Set(x, y, d > 9.5 ? Scale(Rgb(160, 110, 10), light) : gold);
    }
  std::vector<Point> star;
  for (int k = 0; k < 10; ++k) {
    const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5, r = k % 2 == 0 ? 7.0 : 3.0;
    star.push_back({16 + r * std::cos(a), 12 + r * std::sin(a)});
  }
  FillPolygon(img, star, Rgb(255, 244, 170));
  return img;
}

}  // namespace assets
