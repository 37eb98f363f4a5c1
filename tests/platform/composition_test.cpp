#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/controls.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kGrey = 0x808080;

void Fill(PictureBox& c, uint32_t px) {
  std::vector<uint32_t>& image = c.hDC()->bitmap->px;
  std::fill(image.begin(), image.end(), px);
}

// A small form: a sprite over a background, both 0x00RRGGBB.
class Composition : public ::testing::Test {
 protected:
  HeadlessBackend& be = UseHeadless();
  Form form{"test", 40, 30};
  PictureBox sprite{"sprite", 10, 10};
  PictureBox back{"back", 40, 30};

  void SetUp() override {
    form.Add(sprite);
    form.Add(back);
    Fill(back, kGrey);
    Fill(sprite, kRed);
    sprite.Move(5, 5);
    form.Show();
  }
  uint32_t Screen(int x, int y) { return be.FramePixel(form.WindowId(), x, y); }
};

TEST_F(Composition, StackingOrderPutsTheFirstControlOnTop) {
  EXPECT_EQ(Screen(5, 5), kRed);
  EXPECT_EQ(Screen(14, 14), kRed);
  EXPECT_EQ(Screen(15, 15), kGrey);
  EXPECT_EQ(Screen(0, 0), kGrey);
}

TEST_F(Composition, RegionCutsTheControlToItsShape) {
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  HRGN run = CreateRectRgn(2, 3, 4, 4);
  CombineRgn(r, r, run, RGN_OR);
  DeleteObject(run);
  sprite.SetRegion(r, true);
  DoEvents();
  EXPECT_EQ(Screen(5 + 2, 5 + 3), kRed);
  EXPECT_EQ(Screen(5 + 3, 5 + 3), kRed);
  EXPECT_EQ(Screen(5 + 4, 5 + 3), kGrey);
  EXPECT_EQ(Screen(5, 5), kGrey);
  // An empty region shows nothing at all, even while visible.
  sprite.SetRegion(CreateRectRgn(0, 0, 0, 0), true);
  DoEvents();
  EXPECT_EQ(Screen(7, 8), kGrey);
}

TEST_F(Composition, DrawingShowsOnlyAfterRefresh) {
  Fill(back, kBlue);
  DoEvents();
  EXPECT_EQ(Screen(0, 0), kGrey) << "nothing new on screen before a refresh";
  back.Refresh();
  EXPECT_EQ(Screen(0, 0), kBlue);
  // A refresh of the lower control leaves what the upper one shows.
  EXPECT_EQ(Screen(6, 6), kRed);
}

TEST_F(Composition, RefreshKeepsTheLookOfControlsAbove) {
  // The sprite's image changes but it is not refreshed; refreshing the
  // background must not reveal the sprite's new image either.
  Fill(sprite, kGreen);
  Fill(back, kBlue);
  back.Refresh();
  EXPECT_EQ(Screen(6, 6), kRed);
  sprite.Refresh();
  EXPECT_EQ(Screen(6, 6), kGreen);
}

TEST_F(Composition, PumpRepaintsWhatMovedAndOnlyThat) {
  Fill(back, kBlue);  // not refreshed: stale grey stays where nothing moves
  sprite.Move(20, 10);
  EXPECT_EQ(Screen(6, 6), kRed) << "a move shows at the next pump";
  DoEvents();
  EXPECT_EQ(Screen(6, 6), kBlue) << "the uncovered place is repainted from the current image";
  EXPECT_EQ(Screen(20, 10), kRed);
  EXPECT_EQ(Screen(35, 25), kGrey) << "the rest of the frame is left alone";

  sprite.SetVisible(false);
  DoEvents();
  EXPECT_EQ(Screen(20, 10), kBlue);
}

// A window manager may give the window a surface of another size than the
// client area. Composition writes only where the surface is (the headless
// surface is sized exactly, so a write past it trips the address checker)
// and, where both are, shows what it always shows.
TEST_F(Composition, WritesOnlyWithinTheRealSurface) {
  struct Size {
    int width, height;
  } sizes[] = {{20, 10}, {40, 12}, {7, 30}, {60, 50}, {40, 30}, {1, 1}};
  const int id = form.WindowId();
  for (const Size& size : sizes) {
    SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
    sprite.Move(5, 5);
    be.ResizeSurface(id, size.width, size.height);
    DoEvents();  // the repaint the window manager asked for
    const auto expected = [&](int x, int y) { return x >= 5 && x < 15 && y >= 5 && y < 15 ? kRed : kGrey; };
    for (int y = 0; y < std::min(size.height, 30); ++y)
      for (int x = 0; x < std::min(size.width, 40); ++x) ASSERT_EQ(Screen(x, y), expected(x, y)) << x << "," << y;
    // Every way of drawing, on the smaller surface.
    sprite.Move(12, 6);
    DoEvents();
    sprite.Refresh();
    back.Refresh();
    form.PaintAll();
    if (size.width > 12 && size.height > 6) {
      EXPECT_EQ(Screen(12, 6), kRed);
    }
    if (size.width > 40) {
      EXPECT_EQ(Screen(45, 0), 0u) << "beyond the client area the surface is left alone";
    }
  }
}

// An uncovered window is painted anew from the controls' images, and the
// system's close request reaches the form, both when messages are pumped.
TEST_F(Composition, ExposeRepaintsTheWindowAndCloseReachesTheForm) {
  int closes = 0;
  form.CloseRequested = [&] { ++closes; };
  const SurfacePixels surface = be.Pixels(form.WindowId());
  std::fill(surface.px, surface.px + size_t(surface.pitch) * size_t(surface.height), 0u);  // stale after uncovering
  InputEvent expose{InputEvent::Kind::Expose};
  expose.window = form.WindowId();
  be.Push(expose);
  GatherInput();
  EXPECT_EQ(Screen(0, 0), 0u) << "nothing is painted until messages are pumped";
  DoEvents();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(Screen(x, y), x >= 5 && x < 15 && y >= 5 && y < 15 ? kRed : kGrey) << x << "," << y;

  InputEvent close{InputEvent::Kind::Close};
  close.window = form.WindowId();
  be.Push(close);
  GatherInput();
  EXPECT_EQ(closes, 0);
  DoEvents();
  EXPECT_EQ(closes, 1);
}

TEST_F(Composition, ClsRestoresThePictureOrTheBackColour) {
  PictureBox framed{"framed", 3, 2, 0, RGB(0, 0, 9)};
  Bitmap frame(3, 2, kGreen);
  frame.px[1] = kBlue;
  framed.SetPicture(frame);
  EXPECT_EQ(GetPixel(framed.hDC(), 1, 0), FromPixel(kBlue)) << "the picture is laid in at once";
  Fill(framed, kRed);
  framed.Cls();
  EXPECT_EQ(GetPixel(framed.hDC(), 1, 0), FromPixel(kBlue));
  EXPECT_EQ(GetPixel(framed.hDC(), 2, 1), FromPixel(kGreen));
  Fill(sprite, kBlue);
  sprite.Cls();
  EXPECT_EQ(GetPixel(sprite.hDC(), 4, 4), RGB(0, 0, 0)) << "without a picture, the back colour";
}

TEST_F(Composition, BorderSurroundsTheImage) {
  PictureBox boxed{"boxed", 8, 8, 2};
  Form f2{"two", 20, 20};
  f2.Add(boxed);
  Fill(boxed, kGreen);
  EXPECT_EQ(boxed.InnerWidth(), 4);
  f2.Show();
  EXPECT_EQ(be.FramePixel(f2.WindowId(), 2, 2), kGreen);
  EXPECT_EQ(be.FramePixel(f2.WindowId(), 5, 5), kGreen);
  EXPECT_NE(be.FramePixel(f2.WindowId(), 0, 0), kGreen);
  EXPECT_NE(be.FramePixel(f2.WindowId(), 6, 6), kGreen);
}

TEST_F(Composition, ClicksRunOnlyWhenMessagesArePumped) {
  int clicks = 0;
  sprite.Click = [&] { ++clicks; };
  be.ClickAt(form.WindowId(), 7, 7);
  GatherInput();
  EXPECT_EQ(clicks, 0);
  DoEvents();
  EXPECT_EQ(clicks, 1);
  // A click on the bare background reaches no handler of the sprite.
  be.ClickAt(form.WindowId(), 30, 25);
  DoEvents();
  EXPECT_EQ(clicks, 1);
}

// A click is the left button pressed and released over the same control; a
// press that is released away from it clicks nothing, not even where it ends.
TEST_F(Composition, AClickNeedsThePressAndTheReleaseOnTheSameControl) {
  using K = InputEvent::Kind;
  struct Step {
    K kind;
    int x, y, button = 1;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
    int spriteClicks, backClicks;
  } cases[] = {
      {"press and release on the sprite", {{K::MouseDown, 7, 7}, {K::MouseUp, 7, 7}}, 1, 0},
      {"another pixel of the sprite", {{K::MouseDown, 5, 5}, {K::MouseUp, 14, 14}}, 1, 0},
      {"released on the background", {{K::MouseDown, 7, 7}, {K::MouseUp, 30, 25}}, 0, 0},
      {"released just past the edge", {{K::MouseDown, 14, 14}, {K::MouseUp, 15, 14}}, 0, 0},
      {"pressed on the background", {{K::MouseDown, 30, 25}, {K::MouseUp, 7, 7}}, 0, 0},
      {"away and back", {{K::MouseDown, 7, 7}, {K::MouseMove, 30, 25}, {K::MouseMove, 8, 8}, {K::MouseUp, 8, 8}}, 1, 0},
      {"a release alone after one away",
       {{K::MouseDown, 7, 7}, {K::MouseUp, 30, 25}, {K::MouseUp, 7, 7}},
       0,
       0},
      {"the right button", {{K::MouseDown, 7, 7, 3}, {K::MouseUp, 7, 7, 3}}, 0, 0},
      {"the background's own click", {{K::MouseDown, 30, 25}, {K::MouseUp, 20, 2}}, 0, 1},
  };
  for (const Case& c : cases) {
    int spriteClicks = 0, backClicks = 0;
    sprite.Click = [&] { ++spriteClicks; };
    back.Click = [&] { ++backClicks; };
    for (const Step& s : c.steps) {
      InputEvent e{s.kind};
      e.window = form.WindowId();
      e.x = s.x;
      e.y = s.y;
      e.button = s.kind == K::MouseMove ? 0 : s.button;
      be.Push(e);
      DoEvents();
    }
    EXPECT_EQ(spriteClicks, c.spriteClicks) << c.what;
    EXPECT_EQ(backClicks, c.backClicks) << c.what;
  }
  sprite.Click = nullptr;
  back.Click = nullptr;
}

TEST_F(Composition, CursorFollowsTheControlUnderThePointer) {
  Cursor cross{Bitmap(2, 2), 1, 1}, none{Bitmap(2, 2), 0, 0};
  form.SetMouseIcon(&none);
  sprite.SetMouseIcon(&cross);
  InputEvent move{InputEvent::Kind::MouseMove};
  move.window = form.WindowId();
  move.x = 7;
  move.y = 7;
  be.Push(move);
  DoEvents();
  EXPECT_EQ(be.CurrentCursor(form.WindowId()), &cross);
  move.x = 30;
  be.Push(move);
  DoEvents();
  EXPECT_EQ(be.CurrentCursor(form.WindowId()), &none);
  // Focus changes and typed text carry no pointer position: they move no cursor.
  for (InputEvent::Kind k : {InputEvent::Kind::FocusGained, InputEvent::Kind::FocusLost, InputEvent::Kind::TextInput}) {
    be.Push({k, 0, form.WindowId(), 7, 7});
    DoEvents();
    EXPECT_EQ(be.CurrentCursor(form.WindowId()), &none);
  }
}

}  // namespace
}  // namespace platform
