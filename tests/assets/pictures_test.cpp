// Sizes, key colours and the looks the game depends on, for every picture
// except the background (background_test.cpp) and the two fonts (fonts_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "assets/bmp.h"
#include "assets/pictures.h"
#include "platform/gdi.h"
#include "platform/system.h"

namespace {

using assets::Color;
using assets::Image;
using assets::Rgb;

constexpr Color kMagenta = Rgb(255, 0, 255);
constexpr Color kBlack = Rgb(0, 0, 0);

// The channels come back as int so that the colour tests below can subtract them and get a
// negative result.
int R(Color c) { return int(c >> 16 & 0xFF); }
int G(Color c) { return int(c >> 8 & 0xFF); }
int B(Color c) { return int(c & 0xFF); }

// The colour that is left out when a picture is drawn; None skips the key checks altogether.
enum class Key { None, Black, Magenta };

struct PictureCase {
  const char* file;
  int width, height;
  Key key;
};
// The expected set, held apart from the generator's own list. A new picture needs a row here, or
// the comparison of names fails.
const PictureCase kPictures[] = {
    {"back.bmp", 800, 600, Key::None},         {"heli.bmp", 48, 23, Key::Magenta},
    {"explosion1.bmp", 48, 32, Key::Black},    {"explosion2.bmp", 48, 32, Key::Black},
    {"missile.bmp", 24, 10, Key::Black},       {"target.bmp", 11, 12, Key::Black},
    {"hostage.bmp", 8, 8, Key::Black},         {"ladder.bmp", 8, 16, Key::Black},
    {"boat.bmp", 60, 60, Key::Black},          {"goal.bmp", 64, 64, Key::Black},
    {"dot.bmp", 2, 2, Key::None},              {"bullet.bmp", 22, 8, Key::Black},
    {"face.bmp", 16, 16, Key::Black},          {"menu.bmp", 32, 32, Key::Black},
    {"message.bmp", 625, 376, Key::None},      {"title.bmp", 423, 58, Key::Magenta},
    {"fontsmall.bmp", 655, 131, Key::Magenta}, {"fontlarge.bmp", 626, 423, Key::None},
    {"cursor_none.bmp", 32, 32, Key::Magenta}, {"cursor_cross.bmp", 32, 32, Key::Magenta},
    {"icon_question.bmp", 32, 32, Key::Magenta}, {"icon_caution.bmp", 32, 32, Key::Magenta},
    {"icon_help.bmp", 32, 32, Key::Magenta},     {"icon_emblem.bmp", 32, 32, Key::Magenta},
};

// An unknown name throws, so a misspelt file fails its test. The reference points into what
// PictureFiles() returns, so that list has to outlive this call.
const assets::PictureFile& FileNamed(const std::string& name) {
  for (const assets::PictureFile& f : assets::PictureFiles())
    if (name == f.name) return f;
  throw std::out_of_range("no picture file " + name);
}

// Each picture is drawn on its first request and kept for the later tests. Adding to a std::map
// does not move its existing elements, so a reference a caller already holds stays valid.
const Image& Picture(const std::string& name) {
  static std::map<std::string, Image> cache;
  auto it = cache.find(name);
  if (it == cache.end()) it = cache.emplace(name, FileNamed(name).make()).first;
  return it->second;
}

TEST(PictureSet, TheGeneratorWritesExactlyTheseFiles) {
  std::set<std::string> listed;
  // Repeated names must be caught here, because the set would merge them and still match below.
  for (const assets::PictureFile& f : assets::PictureFiles()) EXPECT_TRUE(listed.insert(f.name).second) << f.name;
  std::set<std::string> expected;
  for (const PictureCase& c : kPictures) expected.insert(c.file);
  EXPECT_EQ(listed, expected);
}

TEST(PictureSet, EachHasItsSizeAndItsKeyAtTheTopLeft) {
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.file);
    const Image& img = Picture(c.file);
    ASSERT_EQ(img.width, c.width);
    ASSERT_EQ(img.height, c.height);
    // With exactly one element per pixel, the tests that walk px directly cover the whole picture.
    ASSERT_EQ(img.px.size(), size_t(c.width) * size_t(c.height));
    if (c.key == Key::None) continue;
    const Color key = c.key == Key::Black ? kBlack : kMagenta;
    EXPECT_EQ(img.At(0, 0), key);
    // Besides having the key in its corner, a picture must leave enough to see: a 32 by 32 icon
    // needs more than 1024 / 12 = 85 pixels in other colours. The empty cursor is the exception
    // and must be key colour throughout.
    const long shown = std::count_if(img.px.begin(), img.px.end(), [&](Color p) { return p != key; });
    if (std::string(c.file) == "cursor_none.bmp")
      EXPECT_EQ(shown, 0);
    else
      EXPECT_GT(shown, c.width * c.height / 12) << "too little of the picture would show";
  }
}

TEST(PictureSet, EveryFileEncodesInItsFormat) {
  for (const assets::PictureFile& f : assets::PictureFiles()) {
    SCOPED_TRACE(f.name);
    const Image& img = Picture(f.name);
    // For the indexed files this also checks the number of colours, since EncodeBmp8 throws when a
    // picture has more than 256.
    const auto bytes = f.format == assets::BmpFormat::Indexed8 ? assets::EncodeBmp8(img) : assets::EncodeBmp24(img);
    // Byte 28 is the low byte of the header's bit count.
    EXPECT_EQ(bytes[28], f.format == assets::BmpFormat::Indexed8 ? 8 : 24);
  }
  for (const char* eightBit : {"title.bmp", "fontsmall.bmp", "fontlarge.bmp"})
    EXPECT_EQ(FileNamed(eightBit).format, assets::BmpFormat::Indexed8) << eightBit;
}

// The files the game ships, read by the game's own loader, are the pictures
// as drawn. Most rows are not a whole number of 4-byte words long (the fonts,
// the title, the message frame, the bullet, the target), so a loader that
// missed the row padding would read them sheared.
TEST(PictureSet, TheGameLoadsEveryShippedFileAsDrawn) {
  for (const assets::PictureFile& f : assets::PictureFiles()) {
    SCOPED_TRACE(f.name);
    const Image& drawn = Picture(f.name);
    // The files are read from the pictures folder under the program's folder. This test does not
    // write them, so they must be there before it runs.
    const platform::Bitmap loaded = platform::LoadPicture(platform::ProgramFolder() + "/pictures/" + f.name);
    ASSERT_EQ(loaded.width, drawn.width);
    ASSERT_EQ(loaded.height, drawn.height);
    // The loaded pixels are expected top row first, although the file stores the bottom row first.
    // The fatal size checks above keep the index within range.
    for (int y = 0; y < drawn.height; ++y)
      for (int x = 0; x < drawn.width; ++x)
        ASSERT_EQ(loaded.px[size_t(y) * size_t(loaded.width) + size_t(x)], drawn.At(x, y)) << x << "," << y;
  }
}

// A blend towards magenta at a shape's edge would show as a pink fringe on a
// shaped window, since only exact magenta is left out.
TEST(PictureSet, MagentaKeyedPicturesHaveNoPinkFringe) {
  // The list is written out by hand, so a new magenta-keyed picture must be added here as well.
  // The empty cursor is absent because it has no pixel other than the key.
  for (const char* file : {"heli.bmp", "title.bmp", "fontsmall.bmp", "cursor_cross.bmp", "icon_question.bmp",
                           "icon_caution.bmp", "icon_help.bmp", "icon_emblem.bmp"}) {
    SCOPED_TRACE(file);
    for (Color c : Picture(file).px)
      if (c != kMagenta) {
        // An even mix of magenta and a mid grey of 100 comes to about (177, 50, 177) and is
        // caught. Strong red and blue with little green is the sign of such a blend.
        ASSERT_FALSE(R(c) > 150 && B(c) > 150 && G(c) < 100) << std::hex << c;
      }
  }
}

TEST(PictureSet, HelicopterStandsOnItsBottomRow) {
  const Image& heli = Picture("heli.bmp");
  int skid = 0;
  // Counts the visible pixels in the last row. A blank row there would leave the helicopter
  // hovering above the ground it lands on.
  for (int x = 0; x < heli.width; ++x) skid += heli.At(x, heli.height - 1) != kMagenta;
  EXPECT_GE(skid, 20) << "the skids should rest on the row above the landing samples";
  for (int x = 0; x < heli.width; ++x) EXPECT_EQ(heli.At(x, 0), kMagenta) << "column " << x;
}

TEST(PictureSet, EndingDotIsPaleYellow) {
  for (Color c : Picture("dot.bmp").px) EXPECT_EQ(c, Rgb(255, 255, 208));
}

// Fire colours: red to yellow to white, never bluish or greenish.
bool Fiery(Color c) { return R(c) >= G(c) && G(c) >= B(c) && R(c) >= 100; }

TEST(PictureSet, ExplosionsAreRedAndYellowSparks) {
  int widths[2];
  for (int i = 0; i < 2; ++i) {
    const Image& img = Picture(i == 0 ? "explosion1.bmp" : "explosion2.bmp");
    // The bounds start inside out, so the first spark sets both.
    int x0 = img.width, x1 = -1, yellow = 0, red = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) {
        const Color c = img.At(x, y);
        if (c == kBlack) continue;
        ASSERT_TRUE(Fiery(c)) << std::hex << c;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        // White sparks count as yellow here; a green between 90 and 180 is orange and counts as
        // neither.
        yellow += G(c) > 180;
        red += G(c) < 90;
      }
    EXPECT_GT(yellow, 10);
    EXPECT_GT(red, 10);
    widths[i] = x1 - x0 + 1;
  }
  // The second cloud must be at least nine columns wider: widths of 30 and 39 pass, 30 and 38 do
  // not.
  EXPECT_LT(widths[0] + 8, widths[1]) << "the second frame is the wide cloud";
}

bool Flame(Color c) { return R(c) >= 200 && G(c) >= 140 && B(c) <= 120; }

// Averages the columns of the pixels that pick accepts, which places a coloured part from left to
// right. Too few matches fail the test without ending it, so the return still has to guard against
// dividing by zero.
double MeanX(const Image& img, bool (*pick)(Color)) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (pick(img.At(x, y))) {
        sum += x;
        ++n;
      }
  EXPECT_GT(n, 3);
  return n ? sum / n : 0;
}

TEST(PictureSet, MissileFliesRightAndTheBulletLeft) {
  // The lower limit on red keeps the black background, which is grey by the other two conditions,
  // out of the body.
  const auto greyBody = [](Color c) { return std::abs(R(c) - G(c)) < 20 && std::abs(G(c) - B(c)) < 20 && R(c) > 100; };
  const auto redShell = [](Color c) { return R(c) >= 140 && G(c) < 80 && B(c) < 80; };
  // The flame trails, so its mean column lies left of the body on a missile flying right, and
  // right of the shell on the bullet. The plus sign turns a lambda without captures into the plain
  // function pointer that MeanX takes.
  EXPECT_LT(MeanX(Picture("missile.bmp"), Flame), MeanX(Picture("missile.bmp"), +greyBody));
  EXPECT_GT(MeanX(Picture("bullet.bmp"), Flame), MeanX(Picture("bullet.bmp"), +redShell));
}

TEST(PictureSet, GoalMarkerIsARedRing) {
  const Image& ring = Picture("goal.bmp");
  EXPECT_EQ(ring.At(32, 32), kBlack) << "the ring is open in the middle";
  for (int k = 0; k < 16; ++k) {
    // Sixteen directions, 22.5 degrees apart, are sampled at radius 27 around 31.5, the middle of
    // 64 pixels. Direction 0 gives x = 58.5 and y = 31.5, which lround takes to (59, 32).
    const double a = k * std::numbers::pi / 8;
    const int x = int(std::lround(31.5 + 27 * std::cos(a)));
    const int y = int(std::lround(31.5 + 27 * std::sin(a)));
    const Color c = ring.At(x, y);
    EXPECT_TRUE(R(c) > G(c) + 60 && R(c) > B(c) + 60) << "direction " << k << ": " << std::hex << c;
  }
}

TEST(PictureSet, SmallFiguresHaveTheirColours) {
  const auto count = [](const Image& img, auto pick) { return std::count_if(img.px.begin(), img.px.end(), pick); };
  const auto green = [](Color c) { return G(c) > R(c) + 30 && G(c) > B(c) + 30; };
  EXPECT_GT(count(Picture("target.bmp"), green), 10) << "green figure";
  EXPECT_GT(count(Picture("face.bmp"), green), 30) << "green soldier";
  // A count of zero means that every visible pixel has red over green over blue, strictly, so a
  // single grey one fails.
  EXPECT_EQ(count(Picture("ladder.bmp"), [](Color c) { return c != kBlack && !(R(c) > G(c) && G(c) > B(c)); }), 0)
      << "brown ladder";
  EXPECT_GT(count(Picture("boat.bmp"), [](Color c) { return R(c) > 180 && G(c) < 60 && B(c) < 60; }), 20)
      << "SHIP in red";
  // The limits on red keep out both the black background and near-white pixels.
  EXPECT_GT(count(Picture("boat.bmp"), [](Color c) { return std::abs(R(c) - B(c)) < 24 && R(c) > 110 && R(c) < 210; }),
            400)
      << "grey deck";
}

TEST(PictureSet, MenuButtonIsARedTriangleWithYellowText) {
  const Image& menu = Picture("menu.bmp");
  int yellow = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const Color c = menu.At(x, y);
      // The cut runs along the diagonal from top right to bottom left. Row 0 has only column 31
      // inside the triangle and row 31 has all 32, and pixels with x + y = 31 already belong to
      // it.
      if (x + y < 31) {
        EXPECT_EQ(c, kBlack) << x << "," << y;
        continue;
      }
      EXPECT_NE(c, kBlack) << x << "," << y;
      const bool isYellow = R(c) > 200 && G(c) > 180 && B(c) < 80;
      yellow += isYellow;
      // Inside the triangle a pixel is either text or red; there is no third colour group.
      if (!isYellow) {
        EXPECT_GT(R(c), G(c) + 60) << "red at " << x << "," << y;
      }
    }
  EXPECT_GT(yellow, 25);
}

TEST(PictureSet, CrosshairIsCentredOnItsHotSpot) {
  const Image& cross = Picture("cursor_cross.bmp");
  EXPECT_NE(cross.At(16, 16), kMagenta);
  // Opaque pixels mirror about (16, 16) both ways, and the frame edge is clear.
  for (int y = 1; y < 32; ++y)
    for (int x = 1; x < 32; ++x) {
      // Mirroring about 16 sends x to 32 - x, so 1 pairs with 31 and 16 with itself. Column 0 and
      // row 0 would pair with 32, outside the picture, so the loops start at 1 and the edge is
      // checked separately below. Only the shape has to mirror; the colours may differ.
      const bool here = cross.At(x, y) != kMagenta;
      EXPECT_EQ(here, cross.At(32 - x, y) != kMagenta) << x << "," << y;
      EXPECT_EQ(here, cross.At(x, 32 - y) != kMagenta) << x << "," << y;
    }
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(cross.At(i, 0), kMagenta);
    EXPECT_EQ(cross.At(0, i), kMagenta);
  }
}

// Each dialog icon: its mark's colour over its ground's colour, told apart by
// counting pixels of each, and the three plain icons within 16 colours.
TEST(PictureSet, DialogIconsShowTheirMarkOnTheirGround) {
  // These ranges need to be disjoint only within one icon's pair. Yellow and gold overlap, for
  // instance, but no icon uses one as mark and the other as ground.
  auto isWhite = [](Color c) { return R(c) > 240 && G(c) > 240 && B(c) > 240; };
  auto isGreen = [](Color c) { return G(c) > 80 && R(c) < 40 && B(c) < 80; };
  auto isBlack = [](Color c) { return c == kBlack; };
  auto isYellow = [](Color c) { return R(c) > 230 && G(c) > 200 && B(c) < 40; };
  auto isPurple = [](Color c) { return R(c) > 40 && B(c) > 80 && G(c) < R(c) / 2; };
  auto isGold = [](Color c) { return R(c) > 150 && G(c) > 100 && B(c) < 90 && R(c) > G(c); };
  auto isRed = [](Color c) { return R(c) > 100 && G(c) < 30 && B(c) < 40; };
  struct IconCase {
    const char* file;
    // Each lambda has a type of its own; std::function lets them sit together in one array.
    std::function<bool(Color)> mark, ground;
    size_t mostColours;
  };
  const IconCase cases[] = {{"icon_question.bmp", isWhite, isGreen, 16},
                            {"icon_caution.bmp", isBlack, isYellow, 16},
                            {"icon_help.bmp", isYellow, isPurple, 16},
                            {"icon_emblem.bmp", isGold, isRed, 256}};
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Image& icon = Picture(c.file);
    int mark = 0, ground = 0;
    std::set<Color> colours;
    for (Color p : icon.px) {
      // The magenta key is counted too, so a plain icon has 15 colours left for its drawing.
      colours.insert(p);
      mark += c.mark(p);
      ground += c.ground(p);
    }
    EXPECT_GT(mark, 20);
    EXPECT_GT(ground, 40);
    EXPECT_LE(colours.size(), c.mostColours);
  }
  // The question mark sits inside its disc, the book's mark inside its cover.
  EXPECT_TRUE(isWhite(Picture("icon_question.bmp").At(16, 9)));
  // Fixed points tie the colours to places. The counts above would be the same for an icon with
  // its pixels shuffled.
  EXPECT_TRUE(isGreen(Picture("icon_question.bmp").At(16, 27)));
  EXPECT_TRUE(isBlack(Picture("icon_caution.bmp").At(15, 15)));
  EXPECT_TRUE(isYellow(Picture("icon_caution.bmp").At(9, 25)));
  EXPECT_TRUE(isGold(Picture("icon_emblem.bmp").At(16, 4)));
}

TEST(PictureSet, TitleLogoFillsItsPicture) {
  const Image& logo = Picture("title.bmp");
  // The bounds start inside out, as for the explosions, and shrink to the box around all visible
  // pixels.
  int x0 = logo.width, x1 = -1, y0 = logo.height, y1 = -1;
  std::set<Color> colours;
  for (int y = 0; y < logo.height; ++y)
    for (int x = 0; x < logo.width; ++x) {
      const Color c = logo.At(x, y);
      colours.insert(c);
      if (c == kMagenta) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  // The title is stored with a colour table, so its colours, key included, have to fit in 256
  // entries.
  EXPECT_LE(colours.size(), 256u);
  // The difference is one less than the number of columns. 423 * 9 / 10 is 380, so the logo must
  // span at least 382 columns, and by the same sum at least 48 of the 58 rows.
  EXPECT_GT(x1 - x0, logo.width * 9 / 10);
  EXPECT_GT(y1 - y0, logo.height * 8 / 10);
  // Columns 0 and 422 must stay clear.
  EXPECT_GE(x0, 1);
  EXPECT_LE(x1, logo.width - 2) << "the logo keeps clear of its edges";
}

}  // namespace
