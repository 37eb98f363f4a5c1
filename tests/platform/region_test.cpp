/*
 * Checks how CombineRgn with RGN_OR merges rectangles into a region's list, and which result kind
 * and bounds come out.
 */
#include <gtest/gtest.h>

#include "platform/region.h"

namespace platform {
namespace {

TEST(Regions, UnionJoinsTouchingRunsOfOneRow) {
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  EXPECT_TRUE(r->rects.empty());
  for (auto [a, b] : {std::pair{0, 3}, {3, 5}, {7, 9}}) {
    HRGN run = CreateRectRgn(a, 2, b, 3);
    // The region is both source and destination, so the runs pile up in it: 0-3 and 3-5 become
    // 0-5, while 7-9 stays apart.
    CombineRgn(r, r, run, RGN_OR);
    DeleteObject(run);
  }
  ASSERT_EQ(r->rects.size(), 2u);
  EXPECT_EQ(r->rects[0].right, 5);
  EXPECT_TRUE(r->Contains(4, 2));
  // Right and bottom edges are exclusive: x = 5 and y = 3 already lie outside.
  EXPECT_FALSE(r->Contains(5, 2));
  EXPECT_FALSE(r->Contains(4, 3));
  EXPECT_TRUE(r->Contains(8, 2));
  // 99 is no combine mode, and that must be reported as an error.
  EXPECT_EQ(CombineRgn(r, r, r, 99), RGN_ERROR);
  DeleteObject(r);
}

TEST(Regions, ResultKindsAndBounds) {
  HRGN a = CreateRectRgn(0, 0, 0, 0), b = CreateRectRgn(5, 5, 1, 1), c = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(c, a, a, RGN_OR), NULLREGION);
  EXPECT_EQ(CombineRgn(c, a, b, RGN_OR), SIMPLEREGION);  // corners given in either order
  HRGN d = CreateRectRgn(10, 0, 12, 1);
  EXPECT_EQ(CombineRgn(c, c, d, RGN_OR), COMPLEXREGION);
  const Rect bounds = c->Bounds();
  EXPECT_EQ(bounds.left, 1);
  EXPECT_EQ(bounds.right, 12);
  EXPECT_EQ(bounds.bottom, 5);
  for (HRGN r : {a, b, c, d}) DeleteObject(r);
}

}  // namespace
}  // namespace platform
