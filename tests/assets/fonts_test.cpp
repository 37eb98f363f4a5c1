// The two font sheets and the message frame the large font is typed into:
// the cell grids the drawing code copies from, and the glyphs in them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "assets/pictures.h"

namespace {

using assets::Color;
using assets::Image;
using assets::Rgb;

constexpr Color kMagenta = Rgb(255, 0, 255);
constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kUnlit = Rgb(13, 67, 13);
// Indexed by band number, top to bottom.
constexpr Color kBandColours[3] = {Rgb(0, 255, 0), Rgb(255, 0, 0), Rgb(255, 103, 0)};

// The sheet is drawn once, on first use, and then shared, since the tests below read it pixel by
// pixel.
const Image& Large() {
  static const Image img = assets::MakeLargeFont();
  return img;
}
const Image& Small() {
  static const Image img = assets::MakeSmallFont();
  return img;
}
const Image& Frame() {
  static const Image img = assets::MakeMessageFrame();
  return img;
}

// ------------------------------------------------------------ large font

// Cells per glyph row: digits and signs, A to Z, two rows of kana, small kana.
constexpr int kCellsInRow[5] = {26, 26, 25, 26, 9};

// A cell's lit dots as 7 rows of 6 characters, '#' lit.
std::vector<std::string> Dots(int band, int row, int cell) {
  // A cell is 6 by 7 dots at a pitch of 4 pixels, so 24 by 28, and five rows of cells make a band
  // of 140. Only the top left pixel of each dot is sampled. Band 1, row 2, cell 3, dot (4, 5) is
  // read at x = 72 + 16 = 88, y = 140 + 56 + 20 = 216.
  std::vector<std::string> out;
  for (int j = 0; j < 7; ++j) {
    std::string line;
    for (int i = 0; i < 6; ++i)
      line += Large().At(24 * cell + 4 * i, 140 * band + 28 * row + 4 * j) == kBandColours[band] ? '#' : '.';
    out.push_back(line);
  }
  return out;
}
int LitCount(const std::vector<std::string>& dots) {
  int n = 0;
  for (const std::string& l : dots)
    for (char c : l) n += c == '#';
  return n;
}

TEST(LargeFontSheet, DotsLieOnTheFourPixelGridInTheirBandColour) {
  ASSERT_EQ(Large().width, 626);
  ASSERT_EQ(Large().height, 423);
  for (int y = 0; y < 423; ++y)
    for (int x = 0; x < 626; ++x) {
      const Color c = Large().At(x, y);
      // The cells cover 26 * 24 = 624 columns and 3 * 140 = 420 rows. The two columns and three
      // rows left over must be black, as must the two-pixel gaps between dots.
      const bool onDot = x < 624 && y < 420 && x % 4 < 2 && y % 4 < 2;
      if (!onDot) {
        ASSERT_EQ(c, kBlack) << x << "," << y;
        continue;
      }
      // onDot has already limited y to 419, so y / 140 is at most 2 and stays inside the colour
      // array.
      ASSERT_TRUE(c == kUnlit || c == kBandColours[y / 140]) << x << "," << y;
      // A dot is 2x2 of one colour.
      ASSERT_EQ(c, Large().At(x - x % 4, y - y % 4)) << x << "," << y;
    }
}

TEST(LargeFontSheet, ThreeBandsHoldTheSameGlyphs) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 26; ++c) {
      // Dots writes '#' for a band's own lit colour, so the comparison is of shapes and ignores
      // the difference in colour.
      EXPECT_EQ(Dots(1, r, c), Dots(0, r, c)) << "row " << r << " cell " << c;
      EXPECT_EQ(Dots(2, r, c), Dots(0, r, c)) << "row " << r << " cell " << c;
    }
}

TEST(LargeFontSheet, EveryCharacterHasItsOwnGlyphAndUnusedCellsAreDark) {
  std::set<std::vector<std::string>> seen;
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 26; ++c) {
      const auto dots = Dots(0, r, c);
      // The first cell is the space. It has to be dark although it lies within the used part of
      // its row.
      const bool space = r == 0 && c == 0;
      if (c >= kCellsInRow[r] || space) {
        EXPECT_EQ(LitCount(dots), 0) << "row " << r << " cell " << c;
        continue;
      }
      EXPECT_GE(LitCount(dots), 2) << "row " << r << " cell " << c;
      // Only the top band is searched for repeats; the test that compares the bands extends the
      // result to the other two.
      EXPECT_TRUE(seen.insert(dots).second) << "row " << r << " cell " << c << " repeats another glyph";
      for (const std::string& l : dots) EXPECT_EQ(l[5], '.') << "row " << r << " cell " << c << ": spacing column";
    }
}

TEST(LargeFontSheet, BlockAndArrowsHaveTheirShapes) {
  const std::vector<std::string> block(7, "#####.");
  EXPECT_EQ(Dots(0, 3, 25), block) << "the filled block";
  const auto up = Dots(0, 0, 18), down = Dots(0, 0, 19), right = Dots(0, 0, 20), left = Dots(0, 0, 21);
  // Reading the rows in reverse order flips the glyph top to bottom.
  EXPECT_EQ(std::vector<std::string>(up.rbegin(), up.rend()), down) << "up and down mirror each other";
  for (int j = 0; j < 7; ++j) {
    // Starting one past rbegin skips the spacing column, so only the five glyph columns are
    // reversed. The spacing dot is put back on the right before comparing: "abcde." becomes
    // "edcba.".
    const std::string mirrored(right[j].rbegin() + 1, right[j].rend());
    EXPECT_EQ(mirrored + ".", left[j]) << "right and left mirror each other, row " << j;
  }
  // The head is the widest row: at the top of the up arrow, on the right of the right arrow.
  int widest = 0;
  // The strict comparison keeps the first of equally wide rows, so widest is the topmost one.
  for (int j = 1; j < 7; ++j)
    if (LitCount({up[j]}) > LitCount({up[widest]})) widest = j;
  EXPECT_LT(widest, 3);
  for (int j = 0; j < 7; ++j) {
    // Row 3 is the middle of the seven, where the shaft may reach the left edge.
    if (j == 3) continue;  // the shaft
    for (int i = 0; i < 2; ++i) EXPECT_EQ(right[j][i], '.') << "right arrow's barbs lie right, row " << j;
  }
}

// ------------------------------------------------------------ small font

TEST(SmallFontSheet, KeyAndBlankCell) {
  ASSERT_EQ(Small().width, 655);
  ASSERT_EQ(Small().height, 131);
  EXPECT_EQ(Small().At(1, 1), kMagenta);
  for (int y = 0; y < 35; ++y)
    for (int x = 0; x < 25; ++x) ASSERT_EQ(Small().At(x, y), kMagenta) << "blank cell at " << x << "," << y;
}

TEST(SmallFontSheet, GlyphsStayInsideTheirCellsAndDiffer) {
  std::set<std::vector<Color>> seen;
  // Cell 0 is the blank, checked above, and would fail the count of visible pixels here.
  for (int c = 1; c < 26; ++c) {
    std::vector<Color> cell;
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 25; ++x) cell.push_back(Small().At(25 * c + x, y));
    int shown = 0;
    for (Color p : cell) shown += p != kMagenta;
    EXPECT_GT(shown, 12) << "cell " << c;
    EXPECT_TRUE(seen.insert(cell).second) << "cell " << c << " repeats another glyph";
    // A clear border keeps a glyph from spilling into its neighbour's copy.
    for (int i = 0; i < 35; ++i) {
      EXPECT_EQ(Small().At(25 * c, i), kMagenta) << "cell " << c << " left edge, row " << i;
      EXPECT_EQ(Small().At(25 * c + 24, i), kMagenta) << "cell " << c << " right edge, row " << i;
    }
    for (int i = 0; i < 25; ++i) {
      EXPECT_EQ(Small().At(25 * c + i, 0), kMagenta) << "cell " << c << " top edge";
      EXPECT_EQ(Small().At(25 * c + i, 34), kMagenta) << "cell " << c << " bottom edge";
    }
  }
}

TEST(SmallFontSheet, DigitsAndSignsAreGreyWhite) {
  // Cell 25 is not held to the grey rule, though the test above still checks its shape and border.
  for (int c = 1; c < 25; ++c) {
    // Brightness is judged by green alone. Starting from 0 means that a cell with no visible pixel
    // also fails the lower limit of 230.
    Color brightest = 0;
    for (int y = 0; y < 35; ++y)
      for (int x = 0; x < 25; ++x) {
        const Color p = Small().At(25 * c + x, y);
        // Magenta has to be skipped before the grey checks, since its red and green differ by 255.
        if (p == kMagenta) continue;
        const int r = int(p >> 16), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        ASSERT_LE(std::abs(r - g), 12) << "cell " << c;
        ASSERT_LE(std::abs(g - b), 16) << "cell " << c;
        if (g > int(brightest >> 8 & 0xFF)) brightest = p;
      }
    EXPECT_GE(int(brightest >> 8 & 0xFF), 230) << "cell " << c;
  }
}

TEST(SmallFontSheet, LetterRowsAreFilled) {
  for (int row : {1, 2})
    for (int c = 0; c < 26; ++c) {
      int shown = 0;
      for (int y = 0; y < 35; ++y)
        for (int x = 0; x < 25; ++x) shown += Small().At(25 * c + x, 35 * row + y) != kMagenta;
      // The letter rows start at y = 35 and y = 70. Each cell needs more than 20 visible pixels
      // out of its 25 * 35 = 875.
      EXPECT_GT(shown, 20) << "letter row " << row << " cell " << c;
    }
}

// ------------------------------------------------------------ message frame

struct PanelCase {
  // All four bounds are inclusive.
  int x0, y0, x1, y1;
};
constexpr PanelCase kPanels[] = {{22, 9, 607, 60}, {22, 73, 607, 367}};

TEST(MessageFramePicture, PanelsAreUnlitDotsOnBlack) {
  ASSERT_EQ(Frame().width, 625);
  ASSERT_EQ(Frame().height, 376);
  for (const PanelCase& p : kPanels) {
    for (int y = p.y0; y <= p.y1; ++y)
      for (int x = p.x0; x <= p.x1; ++x) {
        const int dx = x - x % 4, dy = y - y % 4;
        // Dots follow the grid of the whole picture, not one that starts at the panel's corner,
        // and a dot cut by the panel's edge is left out whole. In the upper panel, row 9 would be
        // the lower half of a dot starting at row 8, outside the panel, so it is black. Row 60
        // would start a dot ending at 61, so it is black too.
        const bool onDot = x % 4 < 2 && y % 4 < 2 && dx >= p.x0 && dy >= p.y0 && dx + 1 <= p.x1 && dy + 1 <= p.y1;
        ASSERT_EQ(Frame().At(x, y), onDot ? kUnlit : kBlack) << x << "," << y;
      }
    // The bevelled edge around the panel is neither black nor a dot.
    for (int x = p.x0; x <= p.x1; ++x) {
      EXPECT_NE(Frame().At(x, p.y0 - 1), kBlack);
      EXPECT_NE(Frame().At(x, p.y1 + 1), kBlack);
    }
    for (int y = p.y0; y <= p.y1; ++y) {
      EXPECT_NE(Frame().At(p.x0 - 1, y), kBlack);
      EXPECT_NE(Frame().At(p.x1 + 1, y), kBlack);
    }
  }
}

// A blank typed at any cell of any line leaves the window as it was: the
// large font's cells fall exactly on the frame's dots.
TEST(MessageFramePicture, BlankCellsMatchTheFrameEverywhereTheyAreTyped) {
  // The tops are 24, then 80, 108 and so on to 332. These and the cell lefts, 24 * k, are
  // multiples of 4, which keeps the font's dots in step with the frame's. The last line ends at
  // 332 + 27 = 359 and the last cell at column 599, both inside the lower panel. A line top that
  // is no multiple of 4 would break the match.
  std::vector<int> lineTops = {24};
  for (int n = 1; n <= 10; ++n) lineTops.push_back(52 + 28 * n);
  for (int top : lineTops)
    for (int k = 1; k <= 24; ++k)
      for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 24; ++x)
          ASSERT_EQ(Frame().At(24 * k + x, top + y), Large().At(x, y)) << "line top " << top << ", cell " << k;
}

}  // namespace
