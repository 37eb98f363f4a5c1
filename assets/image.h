// Pictures in memory and the few drawing tools the picture generators share.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace assets {

// A colour as 0x00RRGGBB.
using Color = uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>((r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF));
}
constexpr int Red(Color c) { return static_cast<int>(c >> 16 & 0xFF); }
constexpr int Green(Color c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int Blue(Color c) { return static_cast<int>(c & 0xFF); }

constexpr Color kMagenta = Rgb(255, 0, 255);
constexpr Color kBlack = Rgb(0, 0, 0);

// Row-major pixels, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> px;

  Image() = default;
  Image(int w, int h, Color fill = kBlack);

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Color At(int x, int y) const { return px[Index(x, y)]; }
  // Writes outside the picture are dropped, so shapes may run over its edges.
  void Set(int x, int y, Color c) {
    if (Contains(x, y)) px[Index(x, y)] = c;
  }
  // Both corners inclusive.
  void FillRect(int x0, int y0, int x1, int y1, Color c);
  // Copies src with its top left corner at (x, y); pixels of colour `skip` are left out.
  void Paste(const Image& src, int x, int y, Color skip);

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x); }
};

// Linear mix: t = 0 gives a, t = 1 gives b.
Color Mix(Color a, Color b, double t);
// Multiplies each component by f, clamped to 0..255.
Color Scale(Color c, double f);

// Pixel art written as text, one character per pixel.
struct Ink {
  char key;
  Color color;
};
// Throws std::invalid_argument on ragged rows or a character missing from the legend.
Image FromArt(std::initializer_list<std::string_view> rows, std::initializer_list<Ink> legend);

// Scanline fill of a polygon (even-odd rule), sampled at pixel centres.
struct Point {
  double x;
  double y;
};
void FillPolygon(Image& img, const std::vector<Point>& pts, Color c);

// A small fixed random sequence, the same on every compiler, so that every
// build draws the same stars and sparks.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1u) {}
  uint32_t Next();
  // Uniform in [0, 1).
  double Unit();
  // Uniform whole number in [lo, hi].
  int Range(int lo, int hi);

 private:
  uint32_t state_;
};

}  // namespace assets
