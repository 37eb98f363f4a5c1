/*
 * Checks the main window before and after SetupScreen(): window placement, control layout,
 * prepared images, stacking order and mouse clicks. Each case first gets a new window from
 * FreshMainWindow(), because the form behind frmMAIN() and the globals in M are shared state.
 * Tests of the prepared screen then call SetupScreen(), while the stacking test leaves it out and
 * so sees the controls as the form creates them. Images are compared pixel by pixel through the
 * controls' device contexts.
 */
#include <gtest/gtest.h>

#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// The last two screen fields are twips per pixel. At 1024 pixels and 15 twips the screen is 15360
// wide and the window 800 * 15 = 12000, so left is 15360 / 2 - 6000 = 1680.
TEST(SetupScreen, CentresTheWindowInTwips) {
  struct Case {
    ScreenInfo screen;
    int left, top, width, height;
  } cases[] = {
      {{1024, 768, 15, 15}, 1680, 1260, 12000, 9000},
      {{640, 480, 15, 15}, -1200, -900, 12000, 9000},  // hangs over the edges; nothing clamps it
      {{1024, 768, 12, 12}, 12288 / 2 - 4800, 9216 / 2 - 3600, 9600, 7200},
  };
  for (const Case& c : cases) {
    testing::FreshMainWindow(c.screen);
    SetupScreen();
    EXPECT_EQ(M.WindowLeft, c.left);
    EXPECT_EQ(M.WindowTop, c.top);
    EXPECT_EQ(M.WindowWidth, c.width);
    EXPECT_EQ(M.WindowHeight, c.height);
    // Holds at either scale: 12000 / 15 and 9600 / 12 both give 800 pixels.
    EXPECT_EQ(frmMAIN().ClientWidth(), 800);
  }
}

// Compares the whole of a with the equally large part of b that starts at (bx, by), so b may be
// larger. The first differing pixel ends the search.
bool SameImage(PictureBox& a, PictureBox& b, int bx, int by) {
  for (int y = 0; y < a.InnerHeight(); ++y)
    for (int x = 0; x < a.InnerWidth(); ++x)
      if (GetPixel(a.hDC(), x, y) != GetPixel(b.hDC(), bx + x, by + y)) return false;
  return true;
}

TEST(SetupScreen, LaysOutTheControls) {
  testing::FreshMainWindow();
  SetupScreen();
  FrmMain& f = frmMAIN();
  struct Place {
    PictureBox& c;
    int left, top, width, height;
  } places[] = {
      {f.picP, 0, 0, 800, 600},      {f.picTim, 300, 560, 325, 35},  {f.Picture2, 3, 560, 100, 35},
      {f.Picture4, 0, 601, 625, 376}, {f.picTitle(1), 0, 0, 800, 600}, {f.picTitle(0), 188, 271, 423, 58},
      {f.picBuhin, 0, 0, 655, 123},  {f.picMask, 0, 0, 655, 123},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.c.Left(), p.left) << p.c.Name();
    EXPECT_EQ(p.c.Top(), p.top) << p.c.Name();
    EXPECT_EQ(p.c.Width(), p.width) << p.c.Name();
    EXPECT_EQ(p.c.Height(), p.height) << p.c.Name();
  }
  EXPECT_EQ(M.HeliWidth, 48);
  EXPECT_EQ(M.HeliHeight, 23);
  // Before any text, both counters hold exactly the scene under them, and
  // the fade layer a copy of the whole scene.
  EXPECT_TRUE(SameImage(f.picTim, f.picBack, 300, 560));
  // The offset into picBack is the counter's own position on the play area, so the counter blends
  // into the scene around it.
  EXPECT_TRUE(SameImage(f.Picture2, f.picBack, 3, 560));
  EXPECT_TRUE(SameImage(f.picTitle(1), f.picBack, 0, 0));
}

// The two sheets complement each other: where the source has the key colour the mask is white and
// the glyph sheet black, elsewhere the mask is black and the glyph sheet keeps the source colour.
// ANDing the mask and then ORing the glyphs onto a picture thus leaves the background intact
// around each letter.
TEST(SetupScreen, BuildsTheSmallFontMaskAndGlyphSheets) {
  testing::FreshMainWindow();
  SetupScreen();
  FrmMain& f = frmMAIN();
  const COLORREF key = GetPixel(f.FontSrc.hDC(), 1, 1);
  ASSERT_EQ(key, RGB(255, 0, 255));
  int glyphPixels = 0;
  for (int y = 0; y < 123; ++y)
    for (int x = 0; x < 655; ++x) {
      const COLORREF src = GetPixel(f.FontSrc.hDC(), x, y);
      const bool isKey = src == key;
      glyphPixels += !isKey;
      // ASSERT stops at the first wrong pixel; EXPECT could report up to 655 * 123 = 80565
      // failures.
      ASSERT_EQ(GetPixel(f.picMask.hDC(), x, y), isKey ? RGB(255, 255, 255) : 0u) << x << "," << y;
      ASSERT_EQ(GetPixel(f.picBuhin.hDC(), x, y), isKey ? 0u : src) << x << "," << y;
    }
  // Without this count, a source filled entirely with the key colour would pass the loop.
  EXPECT_GT(glyphPixels, 1000) << "the font source holds glyphs";
}

TEST(MainWindow, ControlsHaveTheirSizesStackingAndVisibility) {
  testing::FreshMainWindow();
  FrmMain& f = frmMAIN();
  const char* order[] = {"Picture1",          "picAnimePatten(10)", "Picture4",          "picAnimePatten(3)",
                         "picAnimePatten(2)", "picAnimePatten(9)",  "picTitle(0)",       "picTitle(1)",
                         "Picture3",          "Picture2",           "TekiTama",          "FontSrc",
                         "picAnimePatten(0)", "picAnimePatten(8)",  "picAnimePatten(7)", "picAnimePatten(6)",
                         "picAnimePatten(4)", "picAnimePatten(1)",  "picTim",            "picBuhin",
                         "picBack",           "picMask",            "picAnimePatten(5)", "TekiMen",
                         "picP"};
  // Must be an ASSERT, since the loop below indexes Controls() by the length of order.
  ASSERT_EQ(f.Controls().size(), std::size(order));
  for (size_t i = 0; i < std::size(order); ++i) EXPECT_EQ(f.Controls()[i]->Name(), order[i]);
  for (PictureBox* c : f.Controls()) {
    const bool shown = c == &f.Picture4 || c == &f.picTitle(1) || c == &f.Picture2 || c == &f.picTim || c == &f.picP;
    EXPECT_EQ(c->Visible(), shown) << c->Name();
  }
  EXPECT_EQ(f.Caption(), "tarnel");
  EXPECT_EQ(f.Picture1.InnerWidth(), 30);
  // ScaleWidth is in twips: 30 pixels * 15 = 450.
  EXPECT_EQ(f.Picture1.ScaleWidth(), 450);
  EXPECT_EQ(f.FontSrc.InnerHeight(), 123) << "the source picture is taller than its box";
  EXPECT_EQ(f.crosshairCursor.hotX, 16);
  EXPECT_EQ(f.crosshairCursor.hotY, 16);
}

// The menu button over the briefing's window: a press on it released over the
// window clicks neither; released on the button, anywhere on it, it clicks.
TEST(MainWindow, TheMenuButtonClicksOnlyWhenReleasedOnIt) {
  HeadlessBackend& be = testing::FreshMainWindow();
  SetupScreen();
  FrmMain& f = frmMAIN();
  f.Show();
  f.Picture4.Move(88, 112);
  f.Picture4.SetVisible(true);
  // The button lies wholly inside Picture4, which spans 88 to 713 across and 112 to 488 down, so a
  // point on it hits both controls and the stacking decides.
  f.Picture1.Move(661, 446);
  f.Picture1.SetVisible(true);
  int menu = 0, window = 0;
  f.Picture1.Click = [&] { ++menu; };
  f.Picture4.Click = [&] { ++window; };
  struct Case {
    int downX, downY, upX, upY;
    int menu, window;
  } cases[] = {
      {678, 463, 678, 463, 1, 0},  // on the button
      {665, 450, 690, 475, 1, 0},  // from one corner of it to the other
      {678, 463, 600, 463, 0, 0},  // released over the window
      {678, 463, 400, 300, 0, 0},
      {600, 463, 678, 463, 0, 0},  // pressed on the window, released on the button
  };
  for (const Case& c : cases) {
    menu = window = 0;
    // Coordinates are relative to the form, not to a control: 678 is 17 pixels into the button at
    // 661.
    be.At(0, {InputEvent::Kind::MouseDown, 0, f.WindowId(), c.downX, c.downY, 1});
    be.At(0, {InputEvent::Kind::MouseUp, 0, f.WindowId(), c.upX, c.upY, 1});
    DoEvents();
    EXPECT_EQ(menu, c.menu) << c.downX << "," << c.downY << " to " << c.upX << "," << c.upY;
    EXPECT_EQ(window, c.window) << c.downX << "," << c.downY << " to " << c.upX << "," << c.upY;
  }
  // The handlers capture this test's local counters by reference, so they must be removed before
  // those go out of scope.
  f.Picture1.Click = nullptr;
  f.Picture4.Click = nullptr;
}

}  // namespace
}  // namespace tarnell
