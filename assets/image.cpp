/*
 * Supplies drawing tools for pictures held as one array of pixels: rectangles, pasting, colour
 * blending, pixel art from text and filled polygons, plus a small random number generator. Each
 * draw advances the generator's state, so the same starting state repeats the same sequence, and
 * an added draw shifts those after it.
 */
#include "assets/image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace assets {

Image::Image(int w, int h, Color fill)
    : width(w), height(h), px(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

// Both corners are inclusive. Clipping comes first because the loop indexes px directly; a
// rectangle wholly outside leaves an empty range.
void Image::FillRect(int x0, int y0, int x1, int y1, Color c) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width - 1);
  y1 = std::min(y1, height - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) px[Index(x, y)] = c;
}

void Image::Paste(const Image& src, int x, int y, Color skip) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) {
      const Color c = src.At(sx, sy);
      if (c != skip) Set(x + sx, y + sy, c);
    }
}

namespace {
int Clamp8(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); }
}  // namespace

Color Mix(Color a, Color b, double t) {
  return Rgb(Clamp8(Red(a) + (Red(b) - Red(a)) * t), Clamp8(Green(a) + (Green(b) - Green(a)) * t),
             Clamp8(Blue(a) + (Blue(b) - Blue(a)) * t));
}

Color Scale(Color c, double f) { return Rgb(Clamp8(Red(c) * f), Clamp8(Green(c) * f), Clamp8(Blue(c) * f)); }

Image FromArt(std::initializer_list<std::string_view> rows, std::initializer_list<Ink> legend) {
  if (rows.size() == 0) throw std::invalid_argument("pixel art without rows");
  const int w = static_cast<int>(rows.begin()->size());
  Image img(w, static_cast<int>(rows.size()));
  int y = 0;
  for (std::string_view row : rows) {
    if (static_cast<int>(row.size()) != w)
      throw std::invalid_argument("pixel art row " + std::to_string(y) + " has " + std::to_string(row.size()) +
                                  " pixels, not " + std::to_string(w));
    for (int x = 0; x < w; ++x) {
      const char key = row[static_cast<size_t>(x)];
      const Ink* ink = std::find_if(legend.begin(), legend.end(), [key](const Ink& i) { return i.key == key; });
      if (ink == legend.end()) throw std::invalid_argument(std::string("pixel art uses '") + key + "' without a colour");
      img.Set(x, y, ink->color);
    }
    ++y;
  }
  return img;
}

void FillPolygon(Image& img, const std::vector<Point>& pts, Color c) {
  const size_t n = pts.size();
  if (n < 3) return;
  std::vector<double> xs;
  for (int y = 0; y < img.height; ++y) {
    const double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const Point& a = pts[i];
      const Point& b = pts[(i + 1) % n];
      // An edge counts its upper end but not its lower, so an outline passing through a corner is
      // crossed once there. A horizontal edge never counts, which keeps the divisor from being
      // zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Pixels whose centre lies inside the span.
      const int x0 = static_cast<int>(std::ceil(xs[i] - 0.5));
      // Crossings at 2.0 and 5.0 give x0 = 2 and x1 = 4, three pixels.
      const int x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      for (int x = x0; x <= x1; ++x) img.Set(x, y, c);
    }
  }
}

// A state of 0 would stay 0 for ever, so it must start nonzero.
uint32_t Rng::Next() {
  // xorshift32
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// Divides the upper 24 bits by 2 to the 24th, so 1.0 is never reached.
double Rng::Unit() { return (Next() >> 8) / 16777216.0; }

// Both ends can occur: Range(0, 3) takes the remainder by 4. With hi equal to lo - 1 the divisor
// would be 0.
int Rng::Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

}  // namespace assets
