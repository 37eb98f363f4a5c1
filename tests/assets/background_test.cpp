// The background is the collision map: these tests hold it against the scene
// the game is built around (where obstacles, pads and free space lie) and fly
// the helicopter's seven collision samples through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/pictures.h"

namespace {

using assets::Color;
using assets::Rgb;

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kGrey = Rgb(34, 34, 34);
constexpr Color kPad = Rgb(0, 20, 0);

const assets::Image& Back() {
  static const assets::Image img = assets::MakeBackground();
  return img;
}

bool IsObstacle(Color c) { return c == kBlack || c == kGrey; }
bool IsCollision(Color c) { return IsObstacle(c) || c == kPad; }

// Outside the picture the game reads an invalid colour, which is neither.
bool ObstacleAt(int x, int y) { return Back().Contains(x, y) && IsObstacle(Back().At(x, y)); }
bool PadAt(int x, int y) { return Back().Contains(x, y) && Back().At(x, y) == kPad; }

struct Rect {
  int x0, y0, x1, y1;  // inclusive
  bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

std::string Where(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The helicopter is 48x23; its samples lie on the rectangle's edges, one pixel
// outside the sprite on the right and bottom. The middle row is Y + 11.5
// rounded half to even.
constexpr int kHeliW = 48;
constexpr int kHeliH = 23;
int MiddleRow(int y) { return y + (y % 2 == 0 ? 12 : 11); }

bool HeliHitsObstacle(int x, int y) {
  const int mid = MiddleRow(y);
  return ObstacleAt(x, y) || ObstacleAt(x + kHeliW, y) || ObstacleAt(x, mid) || ObstacleAt(x + kHeliW, mid) ||
         ObstacleAt(x, y + kHeliH) || ObstacleAt(x + kHeliW, y + kHeliH);
}
bool HeliLandsOnPad(int x, int y) { return PadAt(x + kHeliW, y + kHeliH) && PadAt(x + 20, y + kHeliH); }

TEST(BackgroundScene, HasTheSizeAndTheThreeSampledColours) {
  ASSERT_EQ(Back().width, 800);
  ASSERT_EQ(Back().height, 600);
  EXPECT_EQ(Back().At(400, 300), kBlack);
  EXPECT_EQ(Back().At(600, 200), kGrey);
  EXPECT_EQ(Back().At(600, 110), kPad);
}

// A pad's top row runs straight from its left end to its right end, rounded
// to the nearer row; under the top it is `rows` deep.
struct PadCase {
  const char* name;
  int x0, x1;
  int topLeft, topRight;
  int rows;
  int Top(int x) const { return topLeft + ((x - x0) * (topRight - topLeft) + (x1 - x0) / 2) / (x1 - x0); }
};
const PadCase kPads[] = {
    {"left quay platform", 59, 93, 515, 515, 2},
    {"headquarters roof", 111, 163, 349, 349, 2},
    {"centre building roof, falling to the right", 294, 385, 271, 275, 5},
    {"left tower roof", 579, 635, 109, 109, 4},
    {"top bridge", 657, 707, 143, 143, 4},
};
const PadCase& CentrePad() { return kPads[2]; }

TEST(BackgroundScene, PadsAreExactlyTheirShapes) {
  long area = 0;
  for (const PadCase& c : kPads) {
    SCOPED_TRACE(c.name);
    for (int x = c.x0; x <= c.x1; ++x) {
      const int top = c.Top(x);
      area += c.rows;
      EXPECT_NE(Back().At(x, top - 1), kPad) << Where(x, top - 1);
      for (int y = top; y < top + c.rows; ++y) ASSERT_EQ(Back().At(x, y), kPad) << Where(x, y);
      EXPECT_NE(Back().At(x, top + c.rows), kPad) << Where(x, top + c.rows);
    }
    for (int y = c.Top(c.x0); y < c.Top(c.x0) + c.rows; ++y) EXPECT_NE(Back().At(c.x0 - 1, y), kPad);
    for (int y = c.Top(c.x1); y < c.Top(c.x1) + c.rows; ++y) EXPECT_NE(Back().At(c.x1 + 1, y), kPad);
  }
  EXPECT_EQ(CentrePad().Top(294), 271);
  EXPECT_EQ(CentrePad().Top(385), 275);
  long padPixels = 0;
  for (Color c : Back().px) padPixels += c == kPad;
  EXPECT_EQ(padPixels, area) << "pad colour outside the five pads";
}

// Every element of the scene, with room for its details; collision colours
// may appear only inside these.
const Rect kElements[] = {
    {0, 514, 100, 547},    // left quay with its platform
    {106, 339, 209, 547},  // headquarters and its roof house
    {284, 271, 415, 547},  // centre building
    {416, 522, 577, 547},  // low quay block
    {578, 109, 652, 547},  // left tower
    {652, 143, 710, 150},  // top bridge
    {652, 196, 710, 205},  // the three lower bridges
    {652, 255, 710, 264},
    {652, 315, 710, 324},
    {710, 111, 784, 547},  // right tower
    {739, 73, 745, 110},   // its antenna
    {0, 527, 799, 547},    // quay front
};

TEST(BackgroundScene, CollisionColoursStayInsideTheSceneElements) {
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      if (!IsCollision(Back().At(x, y))) continue;
      bool inside = false;
      for (const Rect& r : kElements) inside = inside || r.Holds(x, y);
      ASSERT_TRUE(inside) << "collision colour in free space at " << Where(x, y);
    }
}

struct FreeCase {
  const char* name;
  Rect area;
};
const FreeCase kFreeAreas[] = {
    {"sky above everything", {0, 0, 799, 72}},
    {"sky beside the antenna", {0, 73, 738, 108}},
    {"sky right of the antenna", {746, 73, 799, 110}},
    {"left of the headquarters", {0, 0, 105, 513}},
    {"above the headquarters", {106, 0, 209, 338}},
    {"berth A, top to bottom", {210, 0, 283, 599}},
    {"above the centre building", {284, 0, 415, 270}},
    {"between centre building and tower", {416, 0, 577, 521}},
    {"shaft between the towers, top", {653, 0, 709, 142}},
    {"berth B under the lowest bridge", {653, 325, 709, 599}},
    {"right of the right tower", {785, 0, 799, 526}},
    {"water", {0, 548, 799, 599}},
};

TEST(BackgroundScene, FreeSpaceHasNoCollisionColour) {
  for (const FreeCase& c : kFreeAreas) {
    SCOPED_TRACE(c.name);
    for (int y = c.area.y0; y <= c.area.y1; ++y)
      for (int x = c.area.x0; x <= c.area.x1; ++x) ASSERT_FALSE(IsCollision(Back().At(x, y))) << Where(x, y);
  }
}

// The first row from the top that holds a collision colour, per column.
struct TopCase {
  const char* name;
  int x0, x1;
  int topMin, topMax;
};
const TopCase kTops[] = {
    {"left quay", 0, 100, 514, 518},
    {"headquarters left of its roof house", 106, 163, 349, 351},
    {"headquarters roof house", 164, 198, 339, 339},
    {"headquarters right of its roof house", 199, 209, 349, 351},
    {"centre building", 284, 415, 271, 281},
    {"low quay block", 416, 577, 522, 522},
    {"left tower", 578, 652, 109, 113},
    {"top bridge", 657, 707, 143, 143},
    {"right tower", 710, 738, 111, 111},
    {"antenna", 739, 745, 73, 73},
    {"right tower right of the antenna", 746, 784, 111, 111},
    {"quay right of the towers", 785, 799, 527, 527},
    {"berth A", 210, 283, 600, 600},
};

TEST(BackgroundScene, EachElementStandsAtItsHeight) {
  for (const TopCase& c : kTops) {
    SCOPED_TRACE(c.name);
    for (int x = c.x0; x <= c.x1; ++x) {
      int top = 0;
      while (top < 600 && !IsCollision(Back().At(x, top))) ++top;
      EXPECT_GE(top, c.topMin) << "column " << x;
      EXPECT_LE(top, c.topMax) << "column " << x;
    }
  }
}

int FirstCollisionRow(int x) {
  int y = 0;
  while (y < 600 && !IsCollision(Back().At(x, y))) ++y;
  return y;
}

TEST(BackgroundScene, CentreBuildingRoofFallsToTheRight) {
  for (int x = 284; x <= 293; ++x) EXPECT_EQ(FirstCollisionRow(x), 276) << "frame left of the pad, column " << x;
  for (int x = 294; x <= 385; ++x) EXPECT_EQ(FirstCollisionRow(x), CentrePad().Top(x)) << "pad, column " << x;
  for (int x = 386; x <= 415; ++x) {
    EXPECT_GE(FirstCollisionRow(x), FirstCollisionRow(x - 1)) << "column " << x;
    EXPECT_TRUE(IsObstacle(Back().At(x, FirstCollisionRow(x)))) << "right side, column " << x;
  }
  EXPECT_EQ(FirstCollisionRow(415), 280);
}

// Solid bodies that the game relies on: the quay, the bridges, the tower roofs,
// and walls thick enough that no helicopter sample jumps through them.
const FreeCase kSolid[] = {
    {"quay front left of berth A", {0, 527, 209, 547}},
    {"quay front between the berths", {284, 527, 652, 547}},
    {"quay front right of berth B", {710, 527, 799, 547}},
    {"low quay block", {416, 522, 577, 526}},
    {"right tower roof", {710, 111, 784, 113}},
    {"antenna", {739, 73, 745, 110}},
    {"bridge at 196", {652, 196, 710, 203}},
    {"bridge at 255", {652, 255, 710, 262}},
    {"bridge at 315", {652, 315, 710, 322}},
    {"headquarters left wall", {106, 351, 111, 526}},
    {"headquarters right wall", {204, 351, 209, 526}},
    {"centre building left wall", {284, 276, 289, 526}},
    {"centre building right wall", {410, 281, 415, 526}},
    {"left tower left wall", {578, 113, 583, 526}},
    {"left tower right wall", {647, 113, 652, 526}},
    {"right tower left wall", {710, 111, 715, 526}},
    {"right tower right wall", {779, 111, 784, 526}},
};

TEST(BackgroundScene, SolidBodiesAreWhole) {
  for (const FreeCase& c : kSolid) {
    SCOPED_TRACE(c.name);
    for (int y = c.area.y0; y <= c.area.y1; ++y)
      for (int x = c.area.x0; x <= c.area.x1; ++x) ASSERT_TRUE(IsObstacle(Back().At(x, y))) << Where(x, y);
  }
}

// A helicopter dropping straight down from the top of the sky at each x of
// the range meets no obstacle and lands on the pad with its two pad samples,
// its bottom on the pad's top row under the right-hand sample, the lower one.
struct LandingCase {
  const char* name;
  int xMin, xMax;
  const PadCase& pad;
};
const LandingCase kLandings[] = {
    {"left quay platform", 39, 45, kPads[0]},
    {"headquarters roof, stage-3 goal", 92, 115, kPads[1]},
    {"centre building roof", 274, 337, kPads[2]},
    {"left tower roof", 559, 587, kPads[3]},
    {"top bridge resupply", 653, 659, kPads[4]},
};

TEST(BackgroundScene, EveryPadCanBeLandedOnFromAbove) {
  for (const LandingCase& c : kLandings) {
    SCOPED_TRACE(c.name);
    for (int x = c.xMin; x <= c.xMax; ++x) {
      const int landedY = c.pad.Top(x + kHeliW) - kHeliH;
      for (int y = 0; y <= landedY; ++y) ASSERT_FALSE(HeliHitsObstacle(x, y)) << "helicopter at " << Where(x, y);
      for (int y = 0; y < landedY; ++y) ASSERT_FALSE(HeliLandsOnPad(x, y)) << "lands early at " << Where(x, y);
      EXPECT_TRUE(HeliLandsOnPad(x, landedY)) << "helicopter at " << Where(x, landedY);
    }
  }
}

// Places the stages send the helicopter through, which must be free of
// obstacles for the whole rectangle of helicopter positions given.
struct FlightCase {
  const char* name;
  Rect positions;  // helicopter top-left corners
};
const FlightCase kFlights[] = {
    {"start at (50, 50) and the way right", {50, 50, 690, 50}},
    {"the way down to the left quay", {50, 50, 50, 491}},
    {"stage 1 goal approach", {279, 0, 341, 248}},
    {"stage 4 hover above the left tower", {576, 0, 586, 64}},
    {"boat deck in berth A", {210, 0, 235, 504}},
    {"stage 7 climb from the boat", {227, 0, 227, 503}},
    {"stage 6 ride end and climb in berth B", {658, 325, 658, 505}},
    {"stage 6 third target shot", {653, 350, 661, 365}},
};

TEST(BackgroundScene, StageFlightPathsAreClear) {
  for (const FlightCase& c : kFlights) {
    SCOPED_TRACE(c.name);
    for (int y = c.positions.y0; y <= c.positions.y1; ++y)
      for (int x = c.positions.x0; x <= c.positions.x1; ++x)
        ASSERT_FALSE(HeliHitsObstacle(x, y)) << "helicopter at " << Where(x, y);
  }
}

// The game may run in 16-bit colour, where colours that differ only in their
// lowest bits read back alike; free space must stay clear of the collision
// colours there too.
TEST(BackgroundScene, FreeColoursStayApartInSixteenBitColour) {
  const auto as565 = [](Color c) { return (c >> 19 & 0x1F) << 11 | (c >> 10 & 0x3F) << 5 | (c >> 3 & 0x1F); };
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const Color c = Back().At(x, y);
      if (IsCollision(c)) continue;
      for (Color solid : {kBlack, kGrey, kPad}) ASSERT_NE(as565(c), as565(solid)) << Where(x, y);
    }
}

}  // namespace
