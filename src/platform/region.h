// Window regions: the shape a control shows on screen, as a list of rectangles.
#pragma once

#include <vector>

namespace platform {

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const Rect&) const = default;
};
Rect Intersect(const Rect& a, const Rect& b);
Rect Union(const Rect& a, const Rect& b);  // the bounding rectangle of both

struct Region {
  std::vector<Rect> rects;  // kept sorted by top, then left
  bool Contains(int x, int y) const;
  Rect Bounds() const;
};
using HRGN = Region*;

constexpr int RGN_OR = 2;
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

HRGN CreateRectRgn(int left, int top, int right, int bottom);
// Only RGN_OR is needed: dst becomes the union of a and b (dst may be a or b).
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
bool DeleteObject(HRGN rgn);

}  // namespace platform
