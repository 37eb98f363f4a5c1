/*
 * Checks that pictures are cut to shape by their key colour and that the main window shows the
 * scene through the parts left out. Small text maps test RegionFromPicture on its own, as lists of
 * one-row runs. The later tests need FreshMainWindow, SetupScreen and InitSprites in that order,
 * then compare the window regions with the pictures' pixels and the composed frame with the scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/rounding.h"
#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// Both are in the bitmap's pixel format; FromPixel turns them into a COLORREF wherever a key is
// passed or compared.
constexpr uint32_t kKey = 0x000000, kInk = 0x00C0C0;

// A picture box drawn from a text map: '.' is key, anything else ink.
struct MapPicture {
  PictureBox box;
  // Needs at least one row, and rows of equal length: the first row sets the width, while each
  // pixel's index is computed from its own row's length.
  explicit MapPicture(std::vector<std::string> rows) : box("map", int(rows[0].size()), int(rows.size())) {
    auto& px = box.hDC()->bitmap->px;
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) px[y * rows[y].size() + x] = rows[y][x] == '.' ? kKey : kInk;
  }
};

std::vector<Rect> Rects(PictureBox& box) {
  COLORREF key = FromPixel(kKey);
  HRGN r = RegionFromPicture(box, key);
  // The runs are copied out before the region that owns them is deleted.
  std::vector<Rect> out = r->rects;
  DeleteObject(r);
  return out;
}

// Runs are listed row by row and from left to right, each one pixel high with exclusive right and
// bottom edges. In the map of ..## over .#.. the first row gives 2 to 4 and the second 1 to 2.
TEST(RegionFromPicture, RunsOfNonKeyPixels) {
  struct Case {
    const char* what;
    std::vector<std::string> map;
    std::vector<Rect> runs;
  } cases[] = {
      {"all key gives an empty region", {"....", "...."}, {}},
      {"a row without key is one run across the row", {"####", "...."}, {{0, 0, 4, 1}}},
      {"a run reaching the right edge ends at maxX + 1", {"..##", ".#.."}, {{2, 0, 4, 1}, {1, 1, 2, 2}}},
      {"a single pixel between key pixels", {".....", "..#..", "....."}, {{2, 1, 3, 2}}},
      {"several runs in one row", {"#.##.#"}, {{0, 0, 1, 1}, {2, 0, 4, 1}, {5, 0, 6, 1}}},
  };
  for (Case& c : cases) {
    MapPicture pic(c.map);
    EXPECT_EQ(Rects(pic.box), c.runs) << c.what;
  }
}

TEST(RegionFromPicture, KeyComesFromTheTopLeftPixelAndIsHandedBack) {
  MapPicture pic({"#..", "..."});  // (0, 0) is ink here, so ink is the key
  // CLR_INVALID asks the function to take the key from pixel (0, 0) and to write it back into this
  // variable.
  COLORREF key = CLR_INVALID;
  HRGN r = RegionFromPicture(pic.box, key);
  EXPECT_EQ(key, FromPixel(kInk));
  // With ink as the key the dots form the region: columns 1 and 2 of row 0, and all three columns
  // of row 1.
  EXPECT_EQ(r->rects, (std::vector<Rect>{{1, 0, 3, 1}, {0, 1, 3, 2}}));
  DeleteObject(r);
  COLORREF given = FromPixel(kKey);
  HRGN r2 = RegionFromPicture(pic.box, given);
  // The top-left pixel is ink, so a function that always sampled it would return ink here.
  EXPECT_EQ(given, FromPixel(kKey)) << "a given key is kept";
  DeleteObject(r2);
}

TEST(InitSprites, ShapesTheSpritesAndShowsOnlyTheHelicopter) {
  testing::FreshMainWindow();
  SetupScreen();
  InitSprites();
  FrmMain& f = frmMAIN();
  EXPECT_EQ(S.FirstSprite, 0);
  EXPECT_EQ(S.LastSprite, 9);
  EXPECT_EQ(M.HeliWidth, 48);
  EXPECT_EQ(M.HeliHeight, 23);
  for (int i = 0; i <= 9; ++i) {
    // The sprite table must point at the form's own controls, since moving or showing a table
    // entry has to act on the window.
    EXPECT_EQ(S.Sprites[size_t(i)], &f.picAnimePatten(i));
    EXPECT_EQ(S.Sprites[size_t(i)]->Visible(), i == 0) << i;
  }
  EXPECT_TRUE(f.picAnimePatten(1).WindowRegion()->rects.empty()) << "the black sprite shows nothing";

  // Every shaped picture: its key pixels are outside the region, all others inside.
  for (PictureBox* c : {&f.picAnimePatten(0), &f.picAnimePatten(2), &f.picAnimePatten(8), &f.picAnimePatten(9),
                        &f.picTitle(0), &f.TekiTama, &f.TekiMen}) {
    // A control without a region would be drawn as a full rectangle, and the loop below would read
    // through a null pointer, so the test stops here.
    const Region* r = c->WindowRegion();
    ASSERT_NE(r, nullptr) << c->Name();
    const COLORREF key = GetPixel(c->hDC(), 0, 0);
    // Counts the pixels where being inside the region and being the key colour agree; for a
    // correct shape the two are opposite at every pixel.
    int mismatches = 0;
    for (int y = 0; y < c->Height(); ++y)
      for (int x = 0; x < c->Width(); ++x) mismatches += r->Contains(x, y) == (GetPixel(c->hDC(), x, y) == key);
    EXPECT_EQ(mismatches, 0) << c->Name();
  }
  EXPECT_EQ(GetPixel(f.picAnimePatten(0).hDC(), 0, 0), RGB(255, 0, 255));
  EXPECT_EQ(GetPixel(f.picTitle(0).hDC(), 0, 0), RGB(255, 0, 255));
}

TEST(InitSprites, MenuButtonIsScannedInTwipsPastItsPicture) {
  testing::FreshMainWindow();
  SetupScreen();
  InitSprites();
  PictureBox& b = frmMAIN().Picture1;
  const Region* r = b.WindowRegion();
  ASSERT_NE(r, nullptr);
  // Rows beyond the 30-pixel picture are opaque across the whole 450 scan,
  // and every row's last run reaches the scan's right end.
  EXPECT_TRUE(r->Contains(0, 30));
  // The picture's 30 pixels are 450 twips at 15 to the pixel, and that number is used as a pixel
  // count, so the region reaches far beyond the picture; 449 is the last column and row inside.
  EXPECT_TRUE(r->Contains(449, 449));
  EXPECT_FALSE(r->Contains(450, 0));
  // Column 30 is the first one past the picture, so it must belong to the region in each of the
  // picture's rows.
  for (int y = 0; y < 30; ++y) EXPECT_TRUE(r->Contains(30, y)) << y;
  // The picture's black upper-left corner is left out, in window coordinates.
  EXPECT_FALSE(r->Contains(0, 0));
  // On screen: the window's bottom and right edges show (its border), the
  // upper-left corner shows what lies beneath.
  FrmMain& f = frmMAIN();
  // The expected background is read from picBack, so the same scene is first copied into picP.
  BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, SRCCOPY);
  f.picTitle(1).SetVisible(false);
  b.Move(700, 10);
  b.SetVisible(true);
  f.Show();
  auto& be = static_cast<HeadlessBackend&>(TheBackend());
  // The button's own corner is outside its region, so the screen must show the scene at the
  // button's position.
  EXPECT_EQ(be.FramePixel(f.WindowId(), 700, 10), ToPixel(GetPixel(f.picBack.hDC(), 700, 10)));
  EXPECT_EQ(be.FramePixel(f.WindowId(), 733, 33), b.WindowPixel(33, 33));
  // Row 33 lies below the picture but inside the region, so the window's own pixel shows there.
  EXPECT_EQ(be.FramePixel(f.WindowId(), 700, 43), b.WindowPixel(0, 33));
}

TEST(MainWindow, ShowsTheShapedHelicopterOverTheScene) {
  HeadlessBackend& be = testing::FreshMainWindow();
  SetupScreen();
  InitSprites();
  FrmMain& f = frmMAIN();
  BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, SRCCOPY);
  f.picTitle(1).SetVisible(false);
  S.Sprites[0]->Move(50, 50);
  f.Show();
  int heliPixels = 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 48; ++x) {
      const COLORREF heli = GetPixel(f.picAnimePatten(0).hDC(), x, y);
      const bool key = heli == RGB(255, 0, 255);
      heliPixels += !key;
      // A magenta pixel must let the scene through at the same screen position, offset by the
      // sprite's 50, 50; any other must appear unchanged.
      const COLORREF want = key ? GetPixel(f.picBack.hDC(), 50 + x, 50 + y) : heli;
      // Stops at the first wrong pixel, which keeps a misplaced sprite from reporting up to 48 *
      // 23 = 1104 failures.
      ASSERT_EQ(be.FramePixel(f.WindowId(), 50 + x, 50 + y), ToPixel(want)) << x << "," << y;
    }
  // Guards against an empty picture: if every pixel were key, the comparison above would pass with
  // no helicopter on the screen.
  EXPECT_GT(heliPixels, 150);
}

}  // namespace
}  // namespace tarnell
