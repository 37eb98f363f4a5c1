// The full screen's scaling: where the frame lands, that a whole factor
// copies pixels, that other factors blend only at edges, that a partial
// update and a scale in bands match a whole one, that the vector code matches the plain loops,
// that sharing the rows with a second thread changes nothing,
// and that the mouse maps back.
#include <gtest/gtest.h>

#include <random>

#include "platform/scaling.h"

namespace platform {
namespace {

struct Screen {
  int w, h;
  std::vector<uint32_t> px;
  Screen(int w_, int h_, uint32_t fill = 0xABCDEF) : w(w_), h(h_), px(size_t(w_) * size_t(h_), fill) {}
  uint32_t At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
};

std::vector<uint32_t> RandomFrame(int w, int h, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> f(size_t(w) * size_t(h));
  for (uint32_t& p : f) p = rng() & 0xFFFFFF;
  return f;
}

TEST(FrameScaler, PlaceAndFactor) {
  struct Case {
    int w, h;
    Rect place;
    int factor;
    bool filtered;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 800, 600}, 1, false},       {1600, 1200, {0, 0, 1600, 1200}, 2, false},
      {1920, 1080, {240, 0, 1680, 1080}, 2, true},  {1024, 768, {0, 0, 1024, 768}, 2, true},
      {2560, 1440, {320, 0, 2240, 1440}, 3, true},  {1280, 1024, {0, 32, 1280, 992}, 2, true},
      {2400, 1800, {0, 0, 2400, 1800}, 3, false},   {640, 480, {0, 0, 640, 480}, 1, true},
  };
  for (const Case& c : cases) {
    FrameScaler s;
    EXPECT_TRUE(s.Setup(800, 600, c.w, c.h));
    EXPECT_FALSE(s.Setup(800, 600, c.w, c.h));
    EXPECT_EQ(s.Place(), c.place) << c.w << "x" << c.h;
    EXPECT_EQ(s.WholeFactor(), c.factor) << c.w << "x" << c.h;
    EXPECT_EQ(s.Filtered(), c.filtered) << c.w << "x" << c.h;
  }
}

TEST(FrameScaler, AWholeFactorCopiesEveryPixelOnBlackBars) {
  const std::vector<uint32_t> frame = RandomFrame(800, 600, 1);
  FrameScaler s;
  s.Setup(800, 600, 1800, 1200);  // factor 2, bars of 100 at both sides
  Screen out(1800, 1200);
  s.ScaleAll(frame.data(), 800, out.px.data(), out.w);
  ASSERT_EQ(s.Place(), (Rect{100, 0, 1700, 1200}));
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      const uint32_t want = s.Place().Contains(x, y) ? frame[size_t(y / 2) * 800 + size_t((x - 100) / 2)] : 0;
      ASSERT_EQ(out.At(x, y), want) << x << "," << y;
    }
}

TEST(FrameScaler, OtherFactorsKeepFlatAreasExactAndBlendOnlyAtEdges) {
  // White right of column 400, black left of it; rows alike below row 300.
  std::vector<uint32_t> frame(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) frame[size_t(y) * 800 + size_t(x)] = (x >= 400) != (y >= 300) ? 0xFFFFFF : 0x000000;
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}, std::pair{640, 480}}) {
    FrameScaler s;
    s.Setup(800, 600, w, h);
    Screen out(w, h);
    s.ScaleAll(frame.data(), 800, out.px.data(), out.w);
    const Rect p = s.Place();
    // Along one row away from the horizontal edge: every pixel is pure but
    // for at most one blended column at the vertical edge.
    const int y = p.top + (p.bottom - p.top) / 8;
    int blended = 0;
    for (int x = p.left; x < p.right; ++x) {
      const uint32_t v = out.At(x, y);
      if (v != 0 && v != 0xFFFFFF) ++blended;
      const int fx = ((x - p.left) * 800) / (p.right - p.left);
      if (fx < 398) {
        ASSERT_EQ(v, 0u) << w << " at " << x;
      }
      if (fx > 401) {
        ASSERT_EQ(v, 0xFFFFFFu) << w << " at " << x;
      }
    }
    EXPECT_LE(blended, 1) << w;
    // Blends are grey, never darker or lighter than both sides.
    for (int x = p.left; x < p.right; ++x) {
      const uint32_t v = out.At(x, y);
      EXPECT_TRUE(((v >> 16) & 0xFF) == (v & 0xFF) && ((v >> 8) & 0xFF) == (v & 0xFF)) << std::hex << v;
    }
  }
}

TEST(FrameScaler, APartialScaleMatchesAWholeOne) {
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1600, 1200}, std::pair{1366, 768}}) {
    std::vector<uint32_t> frame = RandomFrame(800, 600, 2);
    FrameScaler s;
    s.Setup(800, 600, w, h);
    Screen partial(w, h);
    s.ScaleAll(frame.data(), 800, partial.px.data(), w);
    // A sprite moves: a small rectangle of the frame changes and is scaled alone.
    const Rect changed{333, 217, 397, 281};
    const std::vector<uint32_t> fresh = RandomFrame(800, 600, 3);
    for (int y = changed.top; y < changed.bottom; ++y)
      for (int x = changed.left; x < changed.right; ++x) frame[size_t(y) * 800 + size_t(x)] = fresh[size_t(y) * 800 + size_t(x)];
    const std::vector<uint32_t> before = partial.px;
    const Rect wrote = s.Scale(frame.data(), 800, partial.px.data(), w, changed);
    Screen whole(w, h);
    s.ScaleAll(frame.data(), 800, whole.px.data(), w);
    EXPECT_EQ(partial.px, whole.px) << w;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (!wrote.Contains(x, y)) {
          ASSERT_EQ(partial.At(x, y), before[size_t(y) * size_t(w) + size_t(x)]) << x << "," << y;
        }
    EXPECT_LT(int64_t(wrote.right - wrote.left) * (wrote.bottom - wrote.top), int64_t(w) * h / 50) << "a small update";
  }
}

// The frame scaled in bands of a few rows, as a run of small updates makes
// it, comes out as one whole scale does: a band's rows across go to scratch
// slots where a whole scale writes them straight into the screen rows that
// copy them, so this tests the one way against the other.
TEST(FrameScaler, BandByBandMatchesAWholeScale) {
  const std::vector<uint32_t> frame = RandomFrame(800, 600, 6), before = RandomFrame(800, 600, 7);
  for (const bool vectorCode : {true, false})
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{640, 480}}) {
      FrameScaler s;
      s.Setup(800, 600, w, h);
      s.AllowVectorCode(vectorCode);
      Screen whole(w, h), bands(w, h);
      s.ScaleAll(frame.data(), 800, whole.px.data(), w);
      s.ScaleAll(before.data(), 800, bands.px.data(), w);  // the bars, and a picture the bands replace
      int top = 0;
      for (int i = 0; top < 600; ++i) {
        const int height = 1 + (i * 5) % 7;  // 1 to 7 rows
        s.Scale(frame.data(), 800, bands.px.data(), w, {0, top, 800, std::min(600, top + height)});
        top += height;
      }
      ASSERT_EQ(bands.px, whole.px) << w << "x" << h << (vectorCode ? "" : " in the plain loops");
    }
}

// The processor's vector code and the plain loops make the same pixels, on
// screens that shrink, grow a little, grow by a whole factor and more, with
// odd widths and a partial update that starts at an odd column.
TEST(FrameScaler, TheVectorCodeMatchesThePlainLoops) {
  const std::vector<uint32_t> frame = RandomFrame(800, 600, 4);
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1024, 768}, std::pair{640, 480},
                             std::pair{1601, 1201}, std::pair{2560, 1440}, std::pair{805, 603}, std::pair{3840, 2160}}) {
    FrameScaler vector, plain;
    vector.Setup(800, 600, w, h);
    plain.Setup(800, 600, w, h);
    plain.AllowVectorCode(false);
    Screen a(w, h), b(w, h);
    vector.ScaleAll(frame.data(), 800, a.px.data(), w);
    plain.ScaleAll(frame.data(), 800, b.px.data(), w);
    ASSERT_EQ(a.px, b.px) << w << "x" << h;
    for (const Rect& r : {Rect{333, 217, 397, 281}, Rect{1, 0, 2, 600}, Rect{797, 598, 800, 600}}) {
      EXPECT_EQ(vector.Scale(frame.data(), 800, a.px.data(), w, r), plain.Scale(frame.data(), 800, b.px.data(), w, r));
      ASSERT_EQ(a.px, b.px) << w << "x" << h << " after a partial update";
    }
  }
}

// A large update is shared by screen rows with a second thread; each half
// scales its own rows across, so the rows at the seam must come out as one
// thread makes them, in the vector code and in the plain loops.
TEST(FrameScaler, SharingTheRowsWithASecondThreadChangesNoPixel) {
  const std::vector<uint32_t> frame = RandomFrame(800, 600, 5);
  for (const bool vectorCode : {true, false})
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1601, 1201}, std::pair{2400, 1800}}) {
      FrameScaler shared, alone;
      shared.Setup(800, 600, w, h);
      alone.Setup(800, 600, w, h);
      shared.AllowVectorCode(vectorCode);
      alone.AllowVectorCode(vectorCode);
      alone.AllowSecondThread(false);
      Screen a(w, h), b(w, h);
      shared.ScaleAll(frame.data(), 800, a.px.data(), w);
      alone.ScaleAll(frame.data(), 800, b.px.data(), w);
      ASSERT_EQ(a.px, b.px) << w << "x" << h << (vectorCode ? "" : " in the plain loops");
    }
}

TEST(FrameScaler, MousePointsMapBackToTheirFramePixel) {
  // Screens as large as the frame or larger, where every frame pixel has screen pixels of its own.
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{800, 600}, std::pair{1024, 768}, std::pair{1280, 1024}}) {
    FrameScaler s;
    s.Setup(800, 600, w, h);
    for (int fy = 0; fy < 600; fy += 7)
      for (int fx = 0; fx < 800; fx += 3) {
        int x = fx, y = fy;
        s.ToScreen(x, y);
        ASSERT_TRUE(s.Place().Contains(x, y)) << w << ": " << fx << "," << fy;
        s.ToFrame(x, y);
        ASSERT_EQ(std::make_pair(x, y), std::make_pair(fx, fy)) << w;
      }
    // The frame's last screen pixel is its last pixel; the bars lie outside it.
    int x = s.Place().right - 1, y = s.Place().bottom - 1;
    s.ToFrame(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(799, 599)) << w;
    x = s.Place().left - 1;
    y = s.Place().top - 1;
    s.ToFrame(x, y);
    EXPECT_LT(x, 0) << w;
    EXPECT_LT(y, 0) << w;
  }
}

}  // namespace
}  // namespace platform
