/*
 * Puts a 48 x 23 helicopter on a painted scene and checks the code CheckCollisions returns,
 * together with what it changes: Landed, speeds, missiles, visibility and the clock. The codes
 * seen here are 0 for nothing, 2 obstacle, 3 bullet, 4 hostage, 5 hard landing and 6 face. Each
 * case calls Reset first, then overrides fields of M, paints pixels or moves objects, and only
 * then makes the call, because Reset wipes the scene and the state. Time is read from the
 * backend's clock, which tells a landing with a pause from one without.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "game/collisions.h"
#include "platform/input.h"
#include "render/small_font.h"
#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// Scene colours: a free background, the two obstacle colours and the pad.
constexpr COLORREF kFree = RGB(1, 2, 3), kWall = RGB(200, 0, 0), kTower = RGB(0, 0, 200), kPad = RGB(0, 20, 0);

// The headless backend that also lets a test look at every Sleep.
class SleepWatchingBackend : public HeadlessBackend {
 public:
  std::function<void(uint32_t)> onSleep;
  void Delay(uint32_t ms) override {
    // The hook runs before the delay, so it sees the screen and the clock as the caller left them.
    // An empty std::function would throw when called, hence the test.
    if (onSleep) onSleep(ms);
    HeadlessBackend::Delay(ms);
  }
};

// A main window whose play area holds only the free colour, with the three
// enemy objects parked out of reach. The window is loaded once per test;
// Reset gives each case a fresh game state.
class CheckCollisionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::FreshMainWindow();
    auto owned = std::make_unique<SleepWatchingBackend>();
    // SetBackend takes ownership; this plain pointer only observes, and has to be taken before the
    // move empties the unique_ptr.
    be = owned.get();
    SetBackend(std::move(owned));
    ResetKeyState();
    SetupScreen();
    InitSprites();
  }

  // The helicopter at (x, y) in the given stage, at rest.
  void Reset(int32_t stage, int32_t x = 300, int32_t y = 300) {
    ResetModMain();
    FrmMain& f = frmMAIN();
    M.HeliWidth = f.picAnimePatten(0).Width();
    M.HeliHeight = f.picAnimePatten(0).Height();
    // The offsets and edges in the tables below are worked out from 48 and 23. A failed ASSERT
    // leaves only Reset, not the test that called it.
    ASSERT_EQ(M.HeliWidth, 48);
    ASSERT_EQ(M.HeliHeight, 23);
    Bitmap& scene = *f.picP.hDC()->bitmap;
    // Refills the whole scene so that no pixel painted for an earlier case can decide a later one.
    std::fill(scene.px.begin(), scene.px.end(), ToPixel(kFree));
    M.ObstacleColors = {ColorText(kWall), ColorText(kTower)};
    M.PadColor = ColorText(kPad);
    M.CurrentStage = stage;
    // Hiding the objects is not enough, since a hidden bullet or hostage still hits. Top 601 keeps
    // them clear: the lowest helicopter in these tests stands at 577, with its bottom at 577 + 23
    // = 600.
    f.TekiTama.Move(0, 601, 22, 8);
    f.TekiMen.Move(0, 601, 16, 16);
    f.picAnimePatten(6).Move(0, 601, 8, 8);
    for (PictureBox* c : {&f.TekiTama, &f.TekiMen, &f.picAnimePatten(6)}) c->SetVisible(false);
    M.HeliX = x;
    M.HeliY = y;
    S.Sprites[0]->Move(x, y);
  }

  SleepWatchingBackend* be = nullptr;
};

void Paint(int x, int y, COLORREF c) {
  Bitmap& scene = *frmMAIN().picP.hDC()->bitmap;
  // Rows lie one after another: in a scene 800 wide, (300, 300) is index 240300. at() throws past
  // the end of the bitmap, but an x beyond the width would land on the next row unnoticed.
  scene.px.at(size_t(y) * size_t(scene.width) + size_t(x)) = ToPixel(c);
}

// Pad colour under samples 5 and 6 of the 48 x 23 helicopter.
void PaintPadUnder(int32_t x, int32_t y) {
  // Sample 5 is the bottom right corner, X + width. Sample 6 lies 4 pixels left of the middle: 48
  // / 2 - 4 = 20.
  Paint(x + 48, y + 23, kPad);
  Paint(x + 20, y + 23, kPad);
}

// The samples are single points at X and X + 48 on the rows Y, Y + 12 and Y + 23. The far ones lie
// one pixel past the picture, so a wall at (47, 22) is missed while one at (48, 23) hits. Pad
// colour at a sample is no obstacle.
TEST_F(CheckCollisionsTest, ObstacleAtAnyOfTheSixOuterSamples) {
  struct Case {
    int dx, dy;
    COLORREF color;
    uint8_t result;
  } cases[] = {
      {0, 0, kWall, 2},   {48, 0, kTower, 2}, {0, 12, kWall, 2},  {48, 12, kTower, 2},
      {0, 23, kTower, 2}, {48, 23, kWall, 2}, {20, 23, kWall, 0},  // sample 6 is no obstacle test
      {24, 0, kWall, 0},  {47, 22, kWall, 0}, {49, 23, kWall, 0},  {0, 12, kPad, 0},
  };
  for (const Case& c : cases) {
    Reset(1, 300, 300);
    Paint(300 + c.dx, 300 + c.dy, c.color);
    EXPECT_EQ(CheckCollisions(), c.result) << "colour at (X+" << c.dx << ", Y+" << c.dy << ")";
    EXPECT_EQ(M.Landed, kFalse);
  }
}

// At Y 300 the middle row is 311.5 and goes to 312; at Y 301 it is 312.5 and goes to 312 too, so
// both heights test the same row of the scene.
TEST_F(CheckCollisionsTest, MiddleSamplesFollowTheParityOfY) {
  // Y + 11.5 rounds to the even neighbour: Y + 12 for even Y, Y + 11 for odd Y.
  struct Case {
    int32_t y;
    int dy;
    uint8_t result;
  } cases[] = {{300, 12, 2}, {300, 11, 0}, {301, 11, 2}, {301, 12, 0}};
  for (const Case& c : cases)
    for (int dx : {0, 48}) {
      Reset(1, 300, c.y);
      Paint(300 + dx, c.y + c.dy, kWall);
      EXPECT_EQ(CheckCollisions(), c.result) << "Y " << c.y << ", wall at (X+" << dx << ", Y+" << c.dy << ")";
    }
}

TEST_F(CheckCollisionsTest, AnObstacleWinsOverEverythingElse) {
  Reset(7, 300, 300);
  FrmMain& f = frmMAIN();
  // The bullet lies across the helicopter and the pad is under it, so either would leave its mark
  // if the obstacle did not end the check first.
  f.TekiTama.Move(320, 310);
  f.TekiTama.SetVisible(true);
  PaintPadUnder(300, 300);
  Paint(300, 300, kWall);
  const uint32_t start = be->now;
  EXPECT_EQ(CheckCollisions(), 2);
  EXPECT_TRUE(f.TekiTama.Visible()) << "no other test ran";
  EXPECT_EQ(M.Landed, kFalse);
  EXPECT_EQ(be->now, start);
}

TEST_F(CheckCollisionsTest, PadLandingSpeedLimit) {
  struct Case {
    double vy;
    uint8_t result;
    int16_t landed;
    uint32_t ms;
  } cases[] = {{2.5, 0, kTrue, 250}, {2.51, 5, kFalse, 0}, {-1, 0, kTrue, 250}};
  // The limit of 2.5 is inclusive and one-sided: a climbing helicopter, with negative VelY, lands
  // as well. X 300 is far from the bridge, so 18 missiles must stay 18.
  for (const Case& c : cases) {
    Reset(1, 300, 300);
    M.VelY = c.vy;
    M.VelX = 4;  // no limit across
    M.MissileCount = 18;
    PaintPadUnder(300, 300);
    const uint32_t start = be->now;
    EXPECT_EQ(CheckCollisions(), c.result) << "VelY " << c.vy;
    EXPECT_EQ(M.Landed, c.landed) << "VelY " << c.vy;
    EXPECT_EQ(be->now - start, c.ms) << "the landing pause";
    EXPECT_EQ(M.MissileCount, 18) << "no resupply away from the bridge";
    EXPECT_EQ(M.FailCause, 0);
  }
}

// Sample 6 is X + width / 2 - 4, rounded to the even neighbour on a half. With width 47, X 100
// gives 119.5 and X 101 gives 120.5, and both test column 120. Sample 5 at X 751 is column 799,
// the last of the picture; at X 752 it is column 800 and reads no pad.
TEST_F(CheckCollisionsTest, PadNeedsSamplesFiveAndSix) {
  struct Case {
    const char* what;
    int32_t x;
    int32_t heliWidth;
    std::vector<int> padXs;  // where pad colour lies on the row Y + 23
    int16_t landed;
  } cases[] = {
      {"samples 5 and 6", 300, 48, {348, 320}, kTrue},
      {"sample 5 alone", 300, 48, {348}, kFalse},
      {"sample 6 alone", 300, 48, {320}, kFalse},
      {"samples 4 and 6", 300, 48, {300, 320}, kFalse},
      {"sample 6 is not the middle", 300, 48, {348, 324}, kFalse},
      {"a whole pad row", 751, 48, {}, kTrue},
      {"at the right bound sample 5 lies outside the picture", 752, 48, {}, kFalse},
      {"odd width, even X: 119.5 rounds to 120", 100, 47, {147, 120}, kTrue},
      {"odd width, even X: not truncated to 119", 100, 47, {147, 119}, kFalse},
      {"odd width, odd X: 120.5 rounds to 120", 101, 47, {148, 120}, kTrue},
      {"odd width, odd X: not rounded up to 121", 101, 47, {148, 121}, kFalse},
  };
  for (const Case& c : cases) {
    Reset(1, c.x, 300);
    // Set after Reset, which takes the width from the picture again.
    M.HeliWidth = c.heliWidth;
    // An empty list stands for pad colour along the whole row 323, which is 300 + 23.
    if (c.padXs.empty())
      for (int x = 0; x < 800; ++x) Paint(x, 323, kPad);
    for (int x : c.padXs) Paint(x, 323, kPad);
    EXPECT_EQ(CheckCollisions(), 0) << c.what;
    EXPECT_EQ(M.Landed, c.landed) << c.what;
  }
}

// Returned by value, so images already collected do not change when the counter is drawn again.
std::vector<uint32_t> CounterImage() { return frmMAIN().Picture2.Image().px; }

// The counter images of "M=n" .. "M=n+5", each checked to differ from the others.
std::vector<std::vector<uint32_t>> CounterRun(int32_t n) {
  std::vector<std::vector<uint32_t>> images;
  for (int32_t i = n; i <= n + 5; ++i) {
    DrawSmallText(frmMAIN().Picture2, "M=" + std::to_string(i));
    images.push_back(CounterImage());
  }
  // If two neighbouring counts looked alike, a counter that stood still for a frame could pass the
  // comparison.
  for (size_t i = 1; i < images.size(); ++i) EXPECT_NE(images[i], images[i - 1]);
  // Leaves the counter without a number, so that an expected image is not already there before the
  // checked call draws it.
  DrawSmallText(frmMAIN().Picture2, "M=");
  return images;
}

TEST_F(CheckCollisionsTest, ResupplyOnTheTopRightBridge) {
  struct Case {
    int32_t before, after;
    int16_t landed;
    uint8_t failCause;
    uint32_t landingPause;
  } cases[] = {
      {18, 24, kTrue, 0, 250},
      {30, 36, kTrue, 0, 250},
      {31, 31, kFalse, 7, 0},  // overloaded: no landing
  };
  // Six missiles are added one at a time, and 36 is still accepted. From 31 the counter runs
  // through the same six frames, but the count stays at 31, FailCause becomes 7 and the landing
  // does not happen.
  for (const Case& c : cases) {
    Reset(1, 640, 100);
    M.MissileCount = c.before;
    M.WeaponEnabled = kFalse;
    M.VelY = 1;
    PaintPadUnder(640, 100);
    // Built before the hook is set, because it draws on the same counter the hook reads.
    const auto expected = CounterRun(c.before);
    std::vector<std::vector<uint32_t>> shown;
    std::vector<uint32_t> sleeps;
    be->onSleep = [&](uint32_t ms) {
      sleeps.push_back(ms);
      // The 100 ms sleeps separate the counter's frames; the single 250 ms sleep is the landing
      // pause and shows no new count.
      if (ms == 100) shown.push_back(CounterImage());
    };
    EXPECT_EQ(CheckCollisions(), 0) << "from " << c.before;
    be->onSleep = nullptr;
    std::vector<uint32_t> expectedSleeps(6, 100);
    if (c.landingPause) expectedSleeps.push_back(c.landingPause);
    EXPECT_EQ(sleeps, expectedSleeps) << "from " << c.before;
    // Compared inside EXPECT_TRUE, which keeps the pixel lists out of a failure message.
    EXPECT_TRUE(shown == expected) << "the counter shows M=" << c.before << " to M=" << c.before + 5;
    EXPECT_EQ(M.MissileCount, c.after);
    EXPECT_EQ(M.Landed, c.landed);
    EXPECT_EQ(M.FailCause, c.failCause);
    EXPECT_EQ(M.WeaponEnabled, kFalse) << "a resupply does not arm the weapon";
  }
}

// Both bounds are exclusive: 631 and 159 are inside, 630 and 160 are not. Outside the area the
// helicopter still lands on the pad, only without missiles.
TEST_F(CheckCollisionsTest, ResupplyAreaIsLeftOver630AndTopUnder160) {
  struct Case {
    int32_t x, y;
    int32_t after;
  } cases[] = {{631, 159, 24}, {630, 100, 18}, {700, 160, 18}, {500, 100, 18}};
  for (const Case& c : cases) {
    Reset(1, c.x, c.y);
    M.MissileCount = 18;
    PaintPadUnder(c.x, c.y);
    const uint32_t start = be->now;
    CheckCollisions();
    EXPECT_EQ(M.MissileCount, c.after) << c.x << ", " << c.y;
    // Six counter frames of 100 ms and the landing pause of 250 ms make 850.
    EXPECT_EQ(be->now - start, c.after == 24 ? 850u : 250u);
    EXPECT_EQ(M.Landed, kTrue);
  }
}

// There are three ways to overlap across, each with its own test of height, and an edge exactly on
// a side bound counts for none. With the right edge inside, the top may be as low as 305;
// spanning, only to 304; with the left edge inside, only to 303. At X 360 the right edge is 408,
// between 400 and 417, and at Y 280 the bottom is 303, which just touches the top bound.
TEST_F(CheckCollisionsTest, EnemyBulletCases) {
  // The 22 x 8 bullet at (400, 300): bounds left 400, right 417, top 303, bottom 305.
  struct Case {
    const char* what;
    int32_t x, y;
    uint8_t result;
  } cases[] = {
      {"right edge inside, bottom on the top bound", 360, 280, 3},
      {"right edge inside, bottom above it", 360, 279, 0},
      {"right edge inside, top on the bottom bound", 360, 305, 3},
      {"right edge inside, top below it", 360, 306, 0},
      {"right edge on the left bound", 352, 300, 0},
      {"right edge just inside", 353, 300, 3},
      {"right edge on the right bound", 369, 300, 0},
      {"left edge exactly on the left bound", 400, 300, 0},
      {"left edge inside, top on the top bound", 401, 303, 3},
      {"left edge inside, top 1 px lower", 401, 304, 0},
      {"left edge inside, top 2 px lower", 416, 305, 0},
      {"left edge inside, bottom on the top bound", 410, 280, 3},
      {"left edge on the right bound", 417, 300, 0},
      {"spanning, top 1 px above the bottom bound", 380, 304, 3},
      {"spanning, top on the bottom bound", 380, 305, 0},
      {"spanning, bottom on the top bound", 380, 280, 3},
      {"spanning, bottom above the top bound", 380, 279, 0},
  };
  for (const Case& c : cases) {
    Reset(7, c.x, c.y);
    PictureBox& bullet = frmMAIN().TekiTama;
    bullet.Move(400, 300);
    bullet.SetVisible(true);
    EXPECT_EQ(CheckCollisions(), c.result) << c.what;
    EXPECT_EQ(bullet.Visible(), c.result == 0) << c.what << ": a hit hides the bullet";
  }
}

// The side bounds are exclusive: 692 + 48 = 740 and 708 + 48 = 756 both miss. The top is
// inclusive, as 72 + 23 = 95 hits and 94 does not. Nothing limits the hit downwards, so Y 500
// still counts.
TEST_F(CheckCollisionsTest, EnemyFaceCases) {
  // The face at (740, 95): left 740, right 756, top 95, no bottom.
  struct Case {
    const char* what;
    int32_t x, y;
    uint8_t result;
  } cases[] = {
      {"right edge inside", 700, 72, 6},
      {"right edge inside, bottom above the top", 700, 71, 0},
      {"far below still counts", 700, 500, 6},
      {"right edge on the left bound", 692, 100, 0},
      {"right edge on the right bound", 708, 100, 0},
      {"spanning", 720, 100, 6},
      {"left edge exactly on the left bound", 740, 100, 0},
      {"left edge inside", 741, 100, 6},
      {"at the right bound of the area", 752, 100, 6},
  };
  for (const Case& c : cases) {
    Reset(7, c.x, c.y);
    PictureBox& face = frmMAIN().TekiMen;
    face.Move(740, 95);
    face.SetVisible(true);
    EXPECT_EQ(CheckCollisions(), c.result) << c.what;
    EXPECT_EQ(face.Visible(), c.result == 0) << c.what;
  }
}

// At (259, 177) the right edge is 307 and the bottom 200, which is a hit. One pixel higher the
// bottom is 199, and one pixel further right the edge is 308, on the bound; both miss. The same
// overlap in stages 1 and 7 gives 0.
TEST_F(CheckCollisionsTest, HostageOnlyInStage4) {
  // The 8 x 8 hostage at (300, 200): left 300, right 308, top 200.
  struct Case {
    int32_t stage, x, y;
    uint8_t result;
  } cases[] = {
      {4, 259, 177, 4}, {4, 259, 176, 0}, {4, 260, 177, 0}, {4, 280, 190, 4},
      {4, 300, 190, 0}, {4, 301, 190, 4}, {4, 308, 190, 0}, {1, 280, 190, 0}, {7, 280, 190, 0},
  };
  for (const Case& c : cases)
    for (bool shown : {true, false}) {  // tested whether shown or not
      Reset(c.stage, c.x, c.y);
      PictureBox& hostage = frmMAIN().picAnimePatten(6);
      hostage.Move(300, 200);
      hostage.SetVisible(shown);
      EXPECT_EQ(CheckCollisions(), c.result) << "stage " << c.stage << " at " << c.x << ", " << c.y;
      // A hostage that was hidden stays hidden, whatever the result.
      EXPECT_EQ(hostage.Visible(), shown && c.result == 0) << "a hit hides the hostage";
    }
}

// The tests run in the order bullet, face, pad, and a later hit replaces the code. A landing
// within the speed limit sets Landed but no code, so an earlier one survives it.
TEST_F(CheckCollisionsTest, LaterCodesOverwriteEarlierOnes) {
  FrmMain* f = nullptr;
  auto stage7 = [&](int32_t x, int32_t y) {
    Reset(7, x, y);
    f = &frmMAIN();
    // The bullet's bounds start at x + 40 and end at x + 57, so the right edge at x + 48 falls
    // between them.
    f->TekiTama.Move(x + 40, y + 10);  // the right edge inside the bullet
    f->TekiTama.SetVisible(false);     // a hidden bullet still hits
  };

  stage7(700, 100);
  f->TekiMen.Move(740, 95);
  f->TekiMen.SetVisible(true);
  EXPECT_EQ(CheckCollisions(), 6) << "bullet, then face";
  EXPECT_FALSE(f->TekiMen.Visible());

  stage7(300, 300);
  PaintPadUnder(300, 300);
  M.VelY = 3;
  EXPECT_EQ(CheckCollisions(), 5) << "bullet, then a hard landing";

  stage7(300, 300);
  PaintPadUnder(300, 300);
  M.VelY = 1;
  EXPECT_EQ(CheckCollisions(), 3) << "a good landing keeps the bullet's code";
  EXPECT_EQ(M.Landed, kTrue);
}

// A deck is found by position, not colour: by X + width / 2 - 4, unrounded, and the bottom edge.
// Deck A takes 230 to 275, so X 210 to 255 at width 48; X 690 gives 710, the last hit on deck B.
// The bottom must reach 525: 502 + 23 does, 501 + 23 does not.
TEST_F(CheckCollisionsTest, DeckLandings) {
  struct Case {
    const char* what;
    int32_t stage, x, y;
    int32_t heliWidth;
    double vy;
    uint8_t result;
    bool lands;
  } cases[] = {
      {"deck A, left end", 7, 210, 502, 48, 2.5, 0, true},
      {"deck A, right end", 7, 255, 502, 48, 1, 0, true},
      {"left of deck A", 7, 209, 502, 48, 1, 0, false},
      {"right of deck A", 7, 256, 502, 48, 1, 0, false},
      {"deck A too fast", 7, 230, 502, 48, 2.51, 5, false},
      {"deck B, left end", 7, 635, 510, 48, 1, 0, true},
      {"deck B, right end", 7, 690, 577, 48, 1, 0, true},
      {"right of deck B", 7, 691, 510, 48, 1, 0, false},
      {"deck B too fast", 7, 650, 510, 48, 4, 5, false},
      {"deck B in stage 6", 6, 650, 510, 48, 1, 0, true},
      {"deck B too fast in stage 6", 6, 650, 510, 48, 2.6, 5, false},
      {"bottom above 525", 7, 230, 501, 48, 1, 0, false},
      {"between the decks", 7, 400, 540, 48, 1, 0, false},
      {"another stage", 5, 650, 510, 48, 1, 0, false},
      {"the deck centre is not rounded: 229.5 misses deck A", 7, 210, 502, 47, 1, 0, false},
      {"274.5 is on deck A", 7, 255, 502, 47, 1, 0, true},
  };
  for (const Case& c : cases) {
    Reset(c.stage, c.x, c.y);
    M.HeliWidth = c.heliWidth;
    M.VelX = 1.5;
    M.VelY = c.vy;
    // Speeds and flags start out nonzero, so a landing has to clear them, while a miss or a hard
    // landing must leave VelX and the flags alone.
    M.PrevControlFlags = kRight;
    const uint32_t start = be->now;
    EXPECT_EQ(CheckCollisions(), c.result) << c.what;
    EXPECT_EQ(M.Landed, c.lands ? kTrue : kFalse) << c.what;
    if (c.lands) {
      EXPECT_EQ(M.VelX, 0.0) << c.what;
      EXPECT_EQ(M.VelY, 0.0) << c.what;
      EXPECT_EQ(M.PrevControlFlags, 0) << c.what;
    } else {
      EXPECT_EQ(M.VelX, 1.5) << c.what;
      EXPECT_EQ(M.PrevControlFlags, kRight) << c.what;
    }
    EXPECT_EQ(be->now, start) << c.what << ": a deck landing does not pause";
  }
}

TEST_F(CheckCollisionsTest, Stage6DeckARidesTheBoatAndClimbsOff) {
  // The deck position is 230 + 20 = 250 and the bottom 533, so this is a good landing on deck A.
  // In stage 6 it does not end at rest: the call returns with the helicopter already climbing
  // again.
  Reset(6, 230, 510);
  M.VelY = 0.5;
  int pumps = 0;
  // Counts the frames pumped inside the single call, which shows that the animation ran before it
  // returned.
  be->onPoll = [&] { ++pumps; };
  EXPECT_EQ(CheckCollisions(), 0);
  be->onPoll = nullptr;
  EXPECT_EQ(M.Landed, kFalse);
  EXPECT_EQ(M.PrevControlFlags, kClimb) << "the lift-off ran";
  EXPECT_LT(M.VelY, 0.0);
  EXPECT_GE(pumps, 15);
  // The control and M have to agree after the animation, for the next move starts from these
  // values.
  EXPECT_EQ(S.Sprites[0]->Left(), M.HeliX);
  EXPECT_EQ(S.Sprites[0]->Top(), M.HeliY);
}

}  // namespace
}  // namespace tarnell
