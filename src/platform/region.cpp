/*
 * Builds and joins window regions as heap-allocated lists of half-open rectangles. CombineRgn
 * keeps the list sorted and merges neighbours, and Bounds folds it with Union.
 */
#include "platform/region.h"

#include <algorithm>

namespace platform {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.Empty()) return {};
  return r;
}

Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

bool Region::Contains(int x, int y) const {
  for (const Rect& r : rects)
    if (r.Contains(x, y)) return true;
  return false;
}

Rect Region::Bounds() const {
  // The empty start adds nothing, since Union returns its other argument: a lone {5,5,9,9} stays
  // so and is not stretched to 0,0.
  Rect b;
  for (const Rect& r : rects) b = Union(b, r);
  return b;
}

// Corners may come in either order: (10,0,0,5) gives {0,0,10,5}. A zero-area one still yields a
// region, with no rectangles, for the caller to free with DeleteObject.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto* r = new Region;
  Rect rc{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (!rc.Empty()) r->rects.push_back(rc);
  return r;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  if (!dst || !a || !b || mode != RGN_OR) return RGN_ERROR;
  // Working on a copy lets dst be a or b.
  std::vector<Rect> all = a->rects;
  if (a != b) all.insert(all.end(), b->rects.begin(), b->rects.end());
  std::sort(all.begin(), all.end(), [](const Rect& p, const Rect& q) {
    return p.top != q.top ? p.top < q.top : p.left < q.left;
  });
  // Join rectangles of one row band that touch or overlap, so that a run
  // added pixel by pixel still becomes one rectangle.
  std::vector<Rect> merged;
  for (const Rect& r : all) {
    if (!merged.empty()) {
      Rect& m = merged.back();
      // Sorting puts neighbours side by side: {0,0,1,1} then {1,0,2,1} meet at 1 and become
      // {0,0,2,1}, a SIMPLEREGION.
      if (m.top == r.top && m.bottom == r.bottom && r.left <= m.right) {
        m.right = std::max(m.right, r.right);
        continue;
      }
    }
    merged.push_back(r);
  }
  dst->rects = std::move(merged);
  if (dst->rects.empty()) return NULLREGION;
  return dst->rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool DeleteObject(HRGN rgn) {
  delete rgn;
  return rgn != nullptr;
}

}  // namespace platform
