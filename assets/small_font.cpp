// The small font of the counters: bold grey-white glyphs with a dark edge and
// a soft shadow, so they stay readable wherever they stand on the scene. The
// sheet's background is the key colour; only glyph row 0 is drawn in play.
#include <array>
#include <string>

#include "assets/dot_glyphs.h"
#include "assets/pictures.h"

namespace assets {

namespace {

constexpr int kCellW = 25;
constexpr int kCellH = 35;
constexpr Color kEdge = Rgb(22, 22, 26);
constexpr Color kShadow = Rgb(84, 84, 92);

// Rows of dots, '#' lit; constant data so it is ready before any code runs.
struct Dots {
  const char* const* rows;
  int count;
};
using SignGlyph = std::array<const char*, 9>;

// Glyph row 0 after the blank: digits and signs on a 6x9 grid of dots.
constexpr SignGlyph kDigitsAndSigns[] = {
    {".####.", "##..##", "##..##", "##.###", "###.##", "##..##", "##..##", "##..##", ".####."},  // 0
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "######"},  // 1
    {".####.", "##..##", "....##", "...##.", "..##..", ".##...", "##....", "##....", "######"},  // 2
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "##..##", ".####."},  // 3
    {"...###", "..####", ".##.##", "##..##", "##..##", "######", "....##", "....##", "....##"},  // 4
    {"######", "##....", "##....", "#####.", "....##", "....##", "....##", "##..##", ".####."},  // 5
    {"..###.", ".##...", "##....", "#####.", "##..##", "##..##", "##..##", "##..##", ".####."},  // 6
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", "..##.."},  // 7
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", ".####."},  // 8
    {".####.", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "...##.", ".###.."},  // 9
    {"......", "......", "......", "......", "......", "......", "......", "..##..", "..##.."},  // .
    {"##.##.", "##.##.", "##.##.", "......", "......", "......", "......", "......", "......"},  // "
    {"......", ".#..#.", "######", ".#..#.", ".#..#.", ".#..#.", "######", ".#..#.", "......"},  // #
    {"..##..", ".####.", "##....", "##....", ".####.", "....##", "....##", ".####.", "..##.."},  // $
    {"......", "##...#", "##..##", "...##.", "..##..", ".##...", "##..##", "#...##", "......"},  // %
    {".###..", "##.##.", "##.##.", ".###..", ".###.#", "##.###", "##..##", "##.###", ".###.#"},  // &
    {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."},  // ?
    {"......", "......", "......", "......", "######", "......", "......", "......", "......"},  // -
    {"......", "......", "......", "......", "......", "......", "..##..", "..##..", ".##..."},  // ,
    {"....##", "....##", "...##.", "...##.", "..##..", ".##...", ".##...", "##....", "##...."},  // /
    {"......", "......", "..##..", "..##..", "......", "......", "..##..", "..##..", "......"},  // :
    {"......", "......", "......", "######", "......", "######", "......", "......", "......"},  // =
    {"......", "......", "..##..", "..##..", "######", "..##..", "..##..", "......", "......"},  // +
    {"......", "......", "##..##", ".####.", "..##..", ".####.", "##..##", "......", "......"},  // * (times)
};

// Grey-white from top to bottom, like brushed metal.
Color Shade(int row, int rows) { return Mix(Rgb(252, 252, 252), Rgb(164, 166, 176), double(row) / double(rows - 1)); }

// Lays a glyph body (true pixels of `body`, cell-relative) into the sheet
// with its shadow, dark edge and shading.
void Stamp(Image& sheet, int left, int top, const Image& body) {
  const Color on = Rgb(255, 255, 255);
  const auto isOn = [&](int x, int y) { return body.Contains(x, y) && body.At(x, y) == on; };
  int first = body.height;
  int last = -1;
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x)
      if (isOn(x, y)) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x)
      if (isOn(x - 2, y - 2)) sheet.Set(left + x, top + y, kShadow);
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || isOn(x + dx, y + dy);
      if (near) sheet.Set(left + x, top + y, kEdge);
    }
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x)
      if (isOn(x, y)) sheet.Set(left + x, top + y, Shade(y - first, last - first + 1));
}

// Each dot becomes a scale x scale block; outer corners are cut for a softer look.
Image Body(Dots dots, int scale, int offX, int offY) {
  Image body(kCellW, kCellH, kBlack);
  const auto width = [&](int j) { return static_cast<int>(std::char_traits<char>::length(dots.rows[j])); };
  const auto lit = [&](int i, int j) { return j >= 0 && j < dots.count && i >= 0 && i < width(j) && dots.rows[j][i] == '#'; };
  for (int j = 0; j < dots.count; ++j)
    for (int i = 0; i < width(j); ++i) {
      if (!lit(i, j)) continue;
      const int x0 = offX + i * scale;
      const int y0 = offY + j * scale;
      body.FillRect(x0, y0, x0 + scale - 1, y0 + scale - 1, Rgb(255, 255, 255));
      if (scale < 3) continue;
      // A corner with a lit diagonal neighbour stays, so diagonal strokes hold together.
      const auto open = [&](int di, int dj) { return !lit(i + di, j) && !lit(i, j + dj) && !lit(i + di, j + dj); };
      if (open(-1, -1)) body.Set(x0, y0, kBlack);
      if (open(1, -1)) body.Set(x0 + scale - 1, y0, kBlack);
      if (open(-1, 1)) body.Set(x0, y0 + scale - 1, kBlack);
      if (open(1, 1)) body.Set(x0 + scale - 1, y0 + scale - 1, kBlack);
    }
  return body;
}

// The missile counter's icon: a missile lying right with an M on its side.
void MissileIcon(Image& sheet, int left, int top) {
  Image body(kCellW, kCellH, kBlack);
  const Color on = Rgb(255, 255, 255);
  body.FillRect(4, 11, 16, 22, on);
  FillPolygon(body, {{16, 11}, {19, 13}, {21.5, 16.5}, {21.5, 17.5}, {19, 21}, {16, 23}}, on);
  FillPolygon(body, {{2, 5}, {6, 5}, {11, 11}, {4, 11}}, on);
  FillPolygon(body, {{4, 23}, {11, 23}, {6, 29}, {2, 29}}, on);
  Stamp(sheet, left, top, body);
  // The M in red, two pixels to a dot.
  const char* m[] = {"#...#", "##.##", "#.#.#", "#...#", "#...#"};
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i)
      if (m[j][i] == '#') sheet.FillRect(left + 6 + 2 * i, top + 12 + 2 * j, left + 7 + 2 * i, top + 13 + 2 * j, Rgb(206, 30, 30));
}

template <size_t N>
Dots Of(const std::array<const char*, N>& g) {
  return {g.data(), static_cast<int>(N)};
}

}  // namespace

Image MakeSmallFont() {
  Image img(655, 131, kMagenta);
  // Row 0: blank, then the glyphs above, then the missile icon for "M".
  int cell = 1;
  for (const SignGlyph& g : kDigitsAndSigns) Stamp(img, kCellW * cell++, 0, Body(Of(g), 3, 3, 3));
  MissileIcon(img, kCellW * cell, 0);
  // Rows 1 and 2 hold capitals and, smaller, lower-case letters; the game
  // never draws them.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const int x = kCellW * (c - 'A');
    Stamp(img, x, kCellH, Body(Of(CapitalLetter(c)), 3, 4, 5));
    Stamp(img, x, 2 * kCellH, Body(Of(CapitalLetter(c)), 2, 7, 15));
  }
  // Two small labels along the bottom.
  int x = 6;
  for (char c : std::string("TIME")) {
    Stamp(img, x, 3 * kCellH, Body(Of(CapitalLetter(c)), 2, 0, 4));
    x += 13;
  }
  x = 100;
  for (char c : std::string("MISSILE")) {
    Stamp(img, x, 3 * kCellH, Body(Of(CapitalLetter(c)), 2, 0, 4));
    x += 13;
  }
  return img;
}

}  // namespace assets
