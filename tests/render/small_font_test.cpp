// The small font's texts, checked pixel by pixel against the font source
// picture and the scene: each cell shows the glyph's own pixels over the
// scene under the control, and a redraw leaves nothing of the text before.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/text.h"
#include "render/small_font.h"
#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// The cells of the font's glyph row, in order: cell c holds kCells[c].
const std::string kCells = " 0123456789.\"#$%&?-,/:=+*M";

// What pic must show for text: cell i (25 px wide, from x = 25 i) holds the
// non-key pixels of the source cell of character i; everywhere else, and
// for a character without a cell, the scene under the control.
std::vector<COLORREF> Expected(PictureBox& pic, const std::string& text) {
  FrmMain& f = frmMAIN();
  const COLORREF key = GetPixel(f.FontSrc.hDC(), 1, 1);
  const std::vector<std::string> chars = Characters(text);
  std::vector<COLORREF> px;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) {
      COLORREF v = GetPixel(f.picBack.hDC(), pic.Left() + x, pic.Top() + y);
      const size_t i = size_t(x / 25);
      const size_t cell = i < chars.size() && chars[i].size() == 1 ? kCells.find(chars[i]) : std::string::npos;
      if (cell != std::string::npos) {
        const COLORREF glyph = GetPixel(f.FontSrc.hDC(), int(cell) * 25 + x % 25, y);
        if (glyph != key) v = glyph;
      }
      px.push_back(v);
    }
  return px;
}

std::vector<COLORREF> Shown(PictureBox& pic) {
  std::vector<COLORREF> px;
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) px.push_back(GetPixel(pic.hDC(), x, y));
  return px;
}

// The first pixel where the two differ, as "x,y", or "" when they agree.
std::string FirstDifference(PictureBox& pic, const std::vector<COLORREF>& want, const std::vector<COLORREF>& got) {
  for (size_t k = 0; k < want.size() && k < got.size(); ++k)
    if (want[k] != got[k])
      return std::to_string(int(k) % pic.Width()) + "," + std::to_string(int(k) / pic.Width());
  return want.size() == got.size() ? "" : "size";
}

class SmallFont : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshMainWindow();
    SetupScreen();
  }
};

TEST_F(SmallFont, EveryCellIsItsGlyphOverTheScene) {
  FrmMain& f = frmMAIN();
  ASSERT_EQ(f.picTim.Width(), 325);
  ASSERT_EQ(f.Picture2.Width(), 100);
  struct Case {
    PictureBox* pic;
    std::string text;
  } cases[] = {
      {&f.picTim, " 0123456789."},   {&f.picTim, "\"#$%&?-,/:=+*"}, {&f.picTim, "M=18M=18M=18M"},
      {&f.picTim, "  8.52/ 63.40"},  {&f.picTim, "a1b"},  // characters without a cell show the scene
      {&f.picTim, "é1ｍ=2"},  // a character of several bytes takes one cell
      {&f.Picture2, "M=18"},         {&f.Picture2, "M=123456"},  // cells past the fourth are cut off
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.pic->Name() + " \"" + c.text + "\"");
    DrawSmallText(*c.pic, c.text);
    const auto want = Expected(*c.pic, c.text);
    EXPECT_EQ(FirstDifference(*c.pic, want, Shown(*c.pic)), "");
  }
}

TEST_F(SmallFont, ARedrawShowsExactlyTheNewText) {
  FrmMain& f = frmMAIN();
  struct Case {
    PictureBox* pic;
    std::string before, after;
  } cases[] = {
      {&f.picTim, "8888888888888", "  8.52/ 63.40"},  // the last cell too changes
      {&f.picTim, "  8.52/ 63.40", "  8.53/ 63.41"},
      {&f.picTim, "8888888888888", ""},
      {&f.picTim, "8888888888888", "M"},
      {&f.Picture2, "M=18", "M=9"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.pic->Name() + " \"" + c.before + "\" then \"" + c.after + "\"");
    DrawSmallText(*c.pic, c.before);
    ASSERT_NE(Shown(*c.pic), Expected(*c.pic, c.after));
    DrawSmallText(*c.pic, c.after);
    EXPECT_EQ(FirstDifference(*c.pic, Expected(*c.pic, c.after), Shown(*c.pic)), "");
  }
}

TEST_F(SmallFont, AMovedCounterShowsTheSceneOfItsNewPlace) {
  FrmMain& f = frmMAIN();
  struct Case {
    PictureBox* pic;
    int left, top;
    std::string text;
  } cases[] = {
      {&f.picTim, 20, 380, "  8.52/ 63.40"},  // over the left building
      {&f.picTim, 300, 5, ""},                // up in the sky
      {&f.Picture2, 560, 100, "M=18"},        // on the left tower's roof
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.pic->Name() + " at " + std::to_string(c.left) + "," + std::to_string(c.top));
    const int left = c.pic->Left(), top = c.pic->Top();
    DrawSmallText(*c.pic, c.text);
    const std::vector<COLORREF> before = Shown(*c.pic);
    c.pic->Move(c.left, c.top);
    DrawSmallText(*c.pic, c.text);
    EXPECT_EQ(FirstDifference(*c.pic, Expected(*c.pic, c.text), Shown(*c.pic)), "");
    EXPECT_NE(Shown(*c.pic), before) << "the scene differs between the two places";
    c.pic->Move(left, top);
  }
}

TEST_F(SmallFont, SetBoundsLeavesEachMinusOneAsItWas) {
  PictureBox box("box", 20, 30);
  box.Move(7, 9);
  struct Case {
    int left, top, width, height;
    std::array<int, 4> after;  // left, top, width, height
  } cases[] = {
      {-1, -1, 655, 123, {7, 9, 655, 123}}, {5, -1, -1, -1, {5, 9, 20, 30}}, {-1, 4, -1, 8, {7, 4, 20, 8}},
      {-1, -1, -1, -1, {7, 9, 20, 30}},     {0, 0, 0, 0, {0, 0, 0, 0}},  // 0 is a value like any other
      {-2, -3, 1, 2, {-2, -3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top) + ", " + std::to_string(c.width) + ", " +
                 std::to_string(c.height));
    box.Move(7, 9, 20, 30);
    SetBounds(box, c.left, c.top, c.width, c.height);
    EXPECT_EQ((std::array<int, 4>{box.Left(), box.Top(), box.Width(), box.Height()}), c.after);
  }
}

}  // namespace
}  // namespace tarnell
