#include <gtest/gtest.h>

#include <algorithm>

#include "game/main_flow.h"
#include "game/projectiles.h"
#include "platform/gdi.h"
#include "platform/input.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

using namespace platform;
using testing::FreshRun;

constexpr COLORREF kFree = RGB(1, 2, 3), kWall = RGB(200, 0, 0);

// A started game over a play area of one free colour, so only the pixels a
// test paints are obstacles.
class Projectiles : public ::testing::Test {
 protected:
  HeadlessBackend& be = FreshRun();

  void SetUp() override {
    testing::StartWithEnterHeld(be);
    Bitmap& scene = *frmMAIN().picP.hDC()->bitmap;
    std::fill(scene.px.begin(), scene.px.end(), ToPixel(kFree));
    M.ObstacleColors = {ColorText(kWall), ColorText(RGB(0, 0, 200))};
    be.onPoll = [this] {
      for (int i : {2, 3})
        if (S.Sprites[size_t(i)]->Visible())
          frames.push_back({S.Sprites[size_t(i)]->Left(), S.Sprites[size_t(i)]->Top()});
    };
  }
  void TearDown() override { be.onPoll = nullptr; }

  // A missile as the launch leaves it: visible where it stands, parked.
  static void Launch(int32_t x, int32_t y) {
    M.MissileX = x;
    M.MissileY = y;
    M.missileTravel = 0;
    M.MissileReady = kFalse;
    M.WeaponEnabled = kTrue;
    S.Sprites[4]->Move(0, 601);
    S.Sprites[4]->SetVisible(true);
  }
  // Steps the missile until it is parked again; the number of steps.
  static int FlyOut() {
    for (int n = 1; n < 1000; ++n) {
      StepMissile();
      if (!S.Sprites[4]->Visible()) return n;
    }
    return -1;
  }

  struct Place {
    int x, y;
    bool operator==(const Place&) const = default;
  };
  std::vector<Place> frames;  // explosion frames seen at each pump
};

TEST_F(Projectiles, HighShotAt100FliesOffTheRightEdgeAndLowShotAt101Explodes) {
  M.CurrentStage = 3;
  M.HeliX = 100;
  S.Sprites[0]->Move(100, 90);
  Launch(148, 100);
  FlyOut();
  EXPECT_TRUE(frames.empty()) << "a high shot meets nothing outside stage 7";
  EXPECT_EQ(M.MissileReady, kTrue) << "leaving the area left of x 600 makes the next one ready";

  Launch(148, 101);
  FlyOut();
  // Its last left edge is the first at 560 or more: 148 + 4 * 103 = 560.
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), (Place{563, 85})) << "3 px right of its last left edge, 16 px above it";
  EXPECT_EQ(M.MissileReady, kFalse) << "only the re-arm test readies the next one";
  EXPECT_FALSE(S.Sprites[2]->Visible());
  EXPECT_EQ(S.Sprites[2]->Top(), 601);
}

// A high shot flies 4 px a step and ends at the first left edge of 800 or
// more: it stands there for one step and is parked at the next.
TEST_F(Projectiles, AMissileEndsAtItsFirstLeftEdgeOf800OrMore) {
  struct Case {
    int32_t launchX, lastLeft;
  } cases[] = {{148, 800}, {149, 801}, {150, 802}, {147, 803}, {796, 800}, {800, 800}};
  for (const Case& c : cases) {
    M.CurrentStage = 3;
    S.Sprites[0]->Move(100, 90);
    Launch(c.launchX, 60);
    int32_t lastLeft = -1;
    int steps = 0;
    while (S.Sprites[4]->Visible() && steps < 1000) {
      StepMissile();
      ++steps;
      if (S.Sprites[4]->Visible()) lastLeft = S.Sprites[4]->Left();
    }
    EXPECT_EQ(lastLeft, c.lastLeft) << c.launchX;
    EXPECT_EQ(steps, (c.lastLeft - c.launchX) / 4 + 2) << c.launchX;
    EXPECT_EQ(S.Sprites[4]->Top(), 601) << c.launchX;
    EXPECT_EQ(M.MissileReady, kTrue) << c.launchX;
  }
}

TEST_F(Projectiles, MissileLeavingRightOfX600DoesNotReArm) {
  M.CurrentStage = 3;
  S.Sprites[0]->Move(600, 50);
  Launch(648, 60);
  FlyOut();
  EXPECT_EQ(M.MissileReady, kFalse);
}

TEST_F(Projectiles, Stage7HighShotPassesAtCentre93AndHitsAt94) {
  M.CurrentStage = 7;
  M.GoalX1 = 740;
  M.GoalY1 = 93;
  M.GoalY2 = 109;
  S.Sprites[0]->Move(100, 80);
  Launch(148, 88);  // m = 93
  FlyOut();
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(M.EnemyHitPoints, 3);

  Launch(148, 89);  // m = 94
  const int steps = FlyOut();
  EXPECT_EQ(steps, 143) << "parked in the step whose left edge 716 puts its right edge at 740";
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), (Place{720, 89}));
  EXPECT_EQ(M.EnemyHitPoints, 2);
  EXPECT_EQ(M.MissileReady, kTrue);
}

TEST_F(Projectiles, Stage7LowShotExplodesAndCallsNoGoal) {
  M.CurrentStage = 7;
  M.GoalY1 = 93;
  M.GoalY2 = 109;
  S.Sprites[0]->Move(100, 101);
  // The lowest low shot: its centre lies inside the enemy's band, so only the
  // low-shot path keeps the enemy whole.
  Launch(148, 101);
  ASSERT_LT(101 + S.Sprites[4]->Height() / 2.0, M.GoalY2);
  DeviceCalls().clear();
  FlyOut();
  EXPECT_FALSE(frames.empty());
  EXPECT_EQ(M.EnemyHitPoints, 3);
  EXPECT_TRUE(DeviceCalls().empty()) << "the flight itself plays no sound";
}

// A practice clear by a shot ends the practice: the play loop asks for a new
// game in the very step of the hit, for the low shots of stages 2 and 6 and
// the high shot of stage 7.
TEST_F(Projectiles, PracticeClearByAShotEndsThePlayLoopWithANewGame) {
  struct Case {
    int32_t stage, goalX1, goalX2, goalY1, goalY2, centre;
  };
  const Case cases[] = {{2, 580, 0, 330, 343, 335}, {6, 720, 600, 365, 380, 370}, {7, 740, 0, 93, 109, 100}};
  for (const Case& c : cases) {
    SetUp();
    M.CurrentStage = c.stage;
    M.PracticeMode = kTrue;
    M.GoalX1 = c.goalX1;
    M.GoalX2 = c.goalX2;
    M.GoalY1 = c.goalY1;
    M.GoalY2 = c.goalY2;
    M.EnemyHitPoints = 0;
    M.HeliX = 650;  // right of stage 6's x 600, at rest in the air
    M.HeliY = 150;
    M.VelX = 0;
    M.VelY = -0.1;
    S.Sprites[5]->Move(730, 365);
    S.Sprites[5]->SetVisible(c.stage != 7);
    // One step short of the building line or of the enemy's left edge.
    Launch(c.stage == 7 ? 740 - S.Sprites[4]->Width() : 560, c.centre - S.Sprites[4]->Height() / 2);
    EXPECT_EQ(PlayLoopStep(), StepOutcome::NewGame) << "stage " << c.stage;
    EXPECT_EQ(M.PracticeMode, kFalse) << "stage " << c.stage;
    EXPECT_EQ(M.CurrentStage, 1) << "stage " << c.stage;
  }
}

TEST_F(Projectiles, ReArmsWhenTheCounterPasses70WithNoMissileInFlight) {
  M.HeliY = 50;
  M.VelY = -0.1;
  M.MissileReady = kFalse;
  M.reloadSteps = 69;
  PlayLoopStep();
  EXPECT_EQ(M.MissileReady, kFalse);
  EXPECT_EQ(M.reloadSteps, 70);
  PlayLoopStep();
  EXPECT_EQ(M.MissileReady, kTrue);
  EXPECT_EQ(M.reloadSteps, 0);
}

class EnemyBullet : public Projectiles {
 protected:
  void SetUp() override {
    Projectiles::SetUp();
    M.CurrentStage = 7;
    frmMAIN().TekiTama.Move(720, 138);
    frmMAIN().TekiTama.SetVisible(true);
  }
};

TEST_F(EnemyBullet, FliesLevelAt90ThenHomesUpWhenLevelWithTheTarget) {
  PictureBox& b = frmMAIN().TekiTama;
  M.bulletX = 530;
  StepEnemyBullet();
  EXPECT_EQ(b.Left(), 530);
  EXPECT_EQ(b.Top(), 90);
  EXPECT_EQ(M.bulletX, 526);

  M.HeliY = 66;  // target line 66 + 48 / 2 = 90, level with the bullet
  StepEnemyBullet();
  EXPECT_EQ(b.Left(), 526);
  EXPECT_EQ(b.Top(), 86) << "level goes up";
  StepEnemyBullet();
  EXPECT_EQ(b.Top(), 90) << "then back down";
  M.HeliY = 200;
  StepEnemyBullet();
  EXPECT_EQ(b.Top(), 94);
}

TEST_F(EnemyBullet, ExplodesOnAnObstacleUnderItsRowAndStartsAgainFrom716) {
  // Either obstacle colour stops it.
  for (COLORREF wall : {kWall, RGB(0, 0, 200)}) {
    SetUp();
    frames.clear();
    PictureBox& b = frmMAIN().TekiTama;
    M.bulletX = 600;
    // The row under the bullet (top 90, height 8), at its sixth test pixel.
    Bitmap& scene = *frmMAIN().picP.hDC()->bitmap;
    scene.px.at(98 * size_t(scene.width) + 605) = ToPixel(wall);
    StepEnemyBullet();
    EXPECT_EQ(frames, (std::vector<Place>{{587, 80}, {590, 75}})) << ColorText(wall);
    EXPECT_FALSE(b.Visible());
    EXPECT_EQ(b.Top(), 601);
    EXPECT_EQ(M.bulletX, 716);
  }
}

TEST_F(EnemyBullet, LeavesAtTheLeftEdge) {
  PictureBox& b = frmMAIN().TekiTama;
  M.bulletX = 4;
  M.HeliY = 300;
  StepEnemyBullet();
  EXPECT_EQ(M.bulletX, 0);
  EXPECT_TRUE(b.Visible());
  StepEnemyBullet();
  EXPECT_EQ(M.bulletX, 720);
  EXPECT_FALSE(b.Visible());
  EXPECT_EQ(b.Top(), 601);
  EXPECT_TRUE(frames.empty());
}

}  // namespace
}  // namespace tarnell
