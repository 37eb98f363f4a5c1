/*
 * Checks the helicopter's movement per step, its missile launches and the automatic climb. Each
 * test sets position, speed, weapon state and previous flags in the shared state M, runs
 * StepHelicopter or AutoClimb, and reads M, the sprites, the counter picture and the recorded
 * device calls. Within a step, speed changes first, then the position moves and is bounded, and
 * the speed limits come last. Acceleration and firing both depend on PrevControlFlags from the
 * step before, so a test that wants them at once has to preset that field.
 */
#include <gtest/gtest.h>

#include <vector>

#include "devices/device_calls.h"
#include "game/flight.h"
#include "render/small_font.h"
#include "support/main_window.h"

namespace tarnell {
namespace {

using namespace platform;

// A fresh game window with the helicopter at rest at (x, y) and no weapon.
HeadlessBackend& FreshFlight(int32_t x = 100, int32_t y = 300) {
  HeadlessBackend& be = testing::FreshMainWindow();
  SetupScreen();
  InitSprites();
  M.HeliX = x;
  M.HeliY = y;
  return be;
}

std::vector<uint32_t> CounterImage() { return frmMAIN().Picture2.Image().px; }

// Draws the text with the same routine as the counter and returns the pixels to compare with. The
// counter is left showing this text, which callers use to put it into a known state.
std::vector<uint32_t> CounterShowing(const std::string& text) {
  DrawSmallText(frmMAIN().Picture2, text);
  return CounterImage();
}

TEST(StepHelicopter, RightHeldFromRest) {
  FreshFlight(100, 300);
  int firstMove = 0;
  for (int step = 1; step <= 76; ++step) {
    const int32_t before = M.HeliX;
    StepHelicopter(kRight);
    if (step == 1) {
      EXPECT_EQ(M.VelX, 0.0) << "the first step with new input does not accelerate";
    }
    // Held right adds 0.4 / 6 + 0.00005, about 0.0667, per step from the second step on. Step 8
    // has about 0.467 and rounds to no move; step 9 has 8 * 0.0667 = 0.534, the first speed above
    // half a pixel.
    if (firstMove == 0 && M.HeliX != before) firstMove = step;
    if (step < 76) {
      ASSERT_LE(M.VelX, 5.0) << "step " << step;
    }
    if (step == 9) {
      EXPECT_NEAR(M.VelX, 0.534, 0.001);
    }
    // After 75 accelerations the speed is about 5.004, the first value above 5; step 75 ended at
    // about 4.937.
    if (step == 76) {
      EXPECT_EQ(M.HeliX - before, 5) << "the step past 5 still moves at full speed";
      EXPECT_EQ(M.VelX, 3.0) << "then falls back to 3";
    }
  }
  EXPECT_EQ(firstMove, 9);
  EXPECT_EQ(M.HeliY, 300);
  EXPECT_EQ(M.VelY, 0.0);
  EXPECT_EQ(M.PrevControlFlags, kRight);
}

TEST(StepHelicopter, AccelerationWhileTheSameInputIsHeld) {
  // Each expected speed is one acceleration plus the drift, which points the same way as the new
  // speed. Climbing gains 0.2 per step, diving 0.4 and sideways flight 0.4 / 6.
  constexpr double side = 0.4 / 6 + 0.00005, up = -(0.4 / 2 + 0.00004), down = 0.4 + 0.00004;
  struct Case {
    uint8_t flags;
    double vx, vy;
  } cases[] = {
      {0, 0, 0},          {8, -side, 0},    {16, side, 0},     {2, 0, up},        {4, 0, down},
      {10, -side, up},    {18, side, up},   {12, -side, down}, {20, side, down},  {6, 0, 0},
      {14, 0, 0},         {22, 0, 0},       {24, 0, 0},        {26, 0, 0},        {28, 0, 0},
      {30, 0, 0},         {17, side, 0},    {3, 0, up},        {25, 0, 0},
  };
  FreshFlight();
  // Opposite directions together cancel the whole acceleration, not just their own axis: 26 is
  // left, right and climb, yet it gives no climb either. The fire bit changes nothing, so 17
  // accelerates like 16.
  for (const Case& c : cases) {
    M.VelX = M.VelY = 0;
    // Equal previous flags make this count as held input; otherwise the step would only drift.
    M.PrevControlFlags = c.flags;
    StepHelicopter(c.flags);
    EXPECT_DOUBLE_EQ(M.VelX, c.vx) << "flags " << int(c.flags);
    EXPECT_DOUBLE_EQ(M.VelY, c.vy) << "flags " << int(c.flags);
  }
}

TEST(StepHelicopter, ChangedInputGivesOneStepWithoutAcceleration) {
  FreshFlight();
  M.VelX = 1;
  M.PrevControlFlags = kRight;
  // The whole flag byte is compared with the step before, so pressing or releasing fire also costs
  // one step of acceleration. Only the drift of 0.00005 is added then.
  StepHelicopter(kRight | kFire);  // fire pressed while right is held
  EXPECT_DOUBLE_EQ(M.VelX, 1.00005);
  StepHelicopter(kRight | kFire);
  EXPECT_DOUBLE_EQ(M.VelX, 1.00005 + 0.4 / 6 + 0.00005);
  StepHelicopter(kRight);  // fire released
  EXPECT_DOUBLE_EQ(M.VelX, 1.00005 + 0.4 / 6 + 0.00005 + 0.00005);
}

TEST(StepHelicopter, DriftAwayFromRest) {
  struct Case {
    double vx, vy, vx2, vy2;
  } cases[] = {{0, 0, 0, 0}, {1, 1, 1.00005, 1.00004}, {-1, -1, -1.00005, -1.00004}, {0.2, -0.3, 0.20005, -0.30004}};
  FreshFlight();
  // The drift follows the sign of the speed and is larger sideways (0.00005) than vertically
  // (0.00004). A speed of exactly 0 has no sign, so a helicopter at rest stays at rest.
  for (const Case& c : cases) {
    M.VelX = c.vx;
    M.VelY = c.vy;
    StepHelicopter(0);
    EXPECT_DOUBLE_EQ(M.VelX, c.vx2);
    EXPECT_DOUBLE_EQ(M.VelY, c.vy2);
  }
}

TEST(StepHelicopter, HalfPixelMovesRoundToEven) {
  // Chosen so that, drift included, the move is exactly half a pixel.
  const double justUnderHalfX = 0.5 - 0.00005, justUnderHalfY = 0.5 - 0.00004;
  // The halves have to be exact in binary floating point; a sum a hair off 0.5 would round
  // normally and never reach the tie.
  ASSERT_EQ(justUnderHalfX + 0.00005, 0.5);
  ASSERT_EQ(justUnderHalfY + 0.00004, 0.5);
  struct Case {
    int32_t from, to;
    double sign;
  } cases[] = {{100, 100, 1}, {101, 102, 1}, {100, 100, -1}, {101, 100, -1}};
  FreshFlight();
  // Ties go to the even pixel: 100.5 gives 100 and 101.5 gives 102, while moving back 99.5 gives
  // 100 and 100.5 gives 100.
  for (const Case& c : cases) {
    M.HeliX = M.HeliY = c.from;
    M.VelX = c.sign * justUnderHalfX;
    M.VelY = c.sign * justUnderHalfY;
    StepHelicopter(0);
    EXPECT_EQ(M.HeliX, c.to) << c.from << " moved by " << c.sign * 0.5;
    EXPECT_EQ(M.HeliY, c.to) << c.from << " moved by " << c.sign * 0.5;
  }
  M.HeliX = 100;
  // The position is a whole number, so the 0.45005 is dropped and not carried over into the next
  // step.
  M.VelX = 0.45;
  StepHelicopter(0);
  EXPECT_EQ(M.HeliX, 100) << "less than half a pixel per step does not move";
}

TEST(StepHelicopter, SpeedLimitsComeAfterTheMove) {
  struct Case {
    double vx, vy;
    int32_t dx, dy;
    double vx2, vy2;
  } cases[] = {
      {5.2, 0, 5, 0, 3, 0},
      {-5.2, 0, -5, 0, -3, 0},
      {0, 5.2, 0, 5, 0, 5},
      {0, -5.2, 0, -5, 0, -5},
      {5.0, 0, 5, 0, 3, 0},  // the drift carries it past 5
      {4.9, 4.9, 5, 5, 4.90005, 4.90004},
      {5.7, 5.7, 6, 6, 3, 5},
  };
  FreshFlight();
  // The move uses the speed before it is limited, so 5.7 moves 6 pixels. Beyond 5 the side speed
  // drops to 3 in either direction, while the vertical speed is only held at 5.
  for (const Case& c : cases) {
    M.HeliX = M.HeliY = 300;
    M.VelX = c.vx;
    M.VelY = c.vy;
    StepHelicopter(0);
    EXPECT_EQ(M.HeliX - 300, c.dx) << c.vx;
    EXPECT_EQ(M.HeliY - 300, c.dy) << c.vy;
    EXPECT_DOUBLE_EQ(M.VelX, c.vx2) << c.vx;
    EXPECT_DOUBLE_EQ(M.VelY, c.vy2) << c.vy;
  }
}

TEST(StepHelicopter, BoundsKeepTheSpeeds) {
  struct Case {
    int32_t x, y;
    double vx, vy;
    int32_t x2, y2;
  } cases[] = {
      {100, -198, 0, -4, 100, -200},  // up to 200 px above the area
      {100, -150, 0, -4, 100, -154},
      {750, 100, 4, 0, 752, 100},
      {2, 100, -4, 0, 0, 100},
      {100, 575, 0, 4, 100, 577},
  };
  FreshFlight();
  // The position is clamped to 0..752 across and -200..577 down: 750 + 4 would be 754 and becomes
  // 752. The speed survives, so the helicopter keeps pressing against the bound until input
  // changes it.
  for (const Case& c : cases) {
    M.HeliX = c.x;
    M.HeliY = c.y;
    M.VelX = c.vx;
    M.VelY = c.vy;
    StepHelicopter(0);
    EXPECT_EQ(M.HeliX, c.x2);
    EXPECT_EQ(M.HeliY, c.y2);
    EXPECT_EQ(M.VelX < 0, c.vx < 0) << "the speed is not touched at a bound";
    EXPECT_EQ(M.VelY < 0, c.vy < 0);
    EXPECT_NEAR(M.VelX, c.vx, 0.001);
    EXPECT_NEAR(M.VelY, c.vy, 0.001);
  }
}

TEST(StepHelicopter, FireMustBeHeldTwoSteps) {
  FreshFlight(100, 300);
  M.WeaponEnabled = kTrue;
  M.MissileReady = kTrue;
  M.MissileCount = 5;
  const auto four = CounterShowing("M=4");
  const auto three = CounterShowing("M=3");
  // If both texts drew the same pixels, the counter comparisons further down would prove nothing.
  ASSERT_NE(four, three);
  CounterShowing("M=5");

  // The previous flags have no fire bit yet, so this step only records it for the next one.
  StepHelicopter(kFire);
  EXPECT_EQ(M.MissileCount, 5) << "the first step with fire launches nothing";
  EXPECT_EQ(M.MissileReady, kTrue);
  EXPECT_FALSE(S.Sprites[4]->Visible());

  M.VelX = 2;
  M.VelY = -3;
  const int32_t x = M.HeliX, y = M.HeliY;
  S.Sprites[0]->Move(x, y);  // where the play loop's last step drew it
  DeviceCalls().clear();
  StepHelicopter(kFire);
  const std::vector<DeviceCall> launch{
      {"StartEffect", 3}, {"PlaySound", 7, 0, 0}, {"SetSoundPan", 7, x}, {"PlaySound", 7, -1, 0}};
  EXPECT_EQ(DeviceCalls(), launch) << "the launch sound is panned to the helicopter before this step's move";
  EXPECT_EQ(M.MissileCount, 4);
  EXPECT_EQ(M.MissileReady, kFalse);
  EXPECT_EQ(M.WeaponEnabled, kTrue);
  EXPECT_TRUE(S.Sprites[4]->Visible());
  // The missile starts 48 right of and 10 below the helicopter's old position, although the
  // helicopter itself moves in the same step.
  EXPECT_EQ(M.MissileX, x + 48) << "from the place before this step's move";
  EXPECT_EQ(M.MissileY, y + 10);
  EXPECT_NE(M.HeliX, x);
  EXPECT_EQ(CounterImage(), four);

  StepHelicopter(kFire);
  EXPECT_EQ(M.MissileCount, 4) << "no launch until the missile is ready again";
  M.MissileReady = kTrue;
  StepHelicopter(kFire);
  EXPECT_EQ(M.MissileCount, 3) << "holding fire launches again once ready";
  EXPECT_EQ(CounterImage(), three);

  M.MissileReady = kTrue;
  // Firing tests just the fire bit of the previous flags. Acceleration compares all of them, so
  // this same step launches but does not accelerate.
  StepHelicopter(kRight | kFire);
  EXPECT_EQ(M.MissileCount, 2) << "fire held across a change of direction still counts";
}

TEST(StepHelicopter, LastMissilesAndTheEmptyLaunch) {
  FreshFlight();
  M.WeaponEnabled = kTrue;
  M.MissileReady = kTrue;
  M.MissileCount = 1;
  M.PrevControlFlags = kFire;
  const auto zero = CounterShowing("M=0");
  // This call also leaves M=1 on the counter, so finding M=0 after the launch shows that the
  // launch redrew it.
  ASSERT_NE(zero, CounterShowing("M=1"));

  StepHelicopter(kFire);
  EXPECT_EQ(M.MissileCount, 0);
  EXPECT_EQ(M.WeaponEnabled, kTrue);
  EXPECT_EQ(CounterImage(), zero);

  CounterShowing("M=1");
  // Hiding the missile and spoiling the counter again makes the next launch's effects visible,
  // since its count stays at 0 and could not show them.
  S.Sprites[4]->SetVisible(false);
  M.MissileReady = kTrue;
  StepHelicopter(kFire);
  EXPECT_EQ(M.MissileCount, 0);
  EXPECT_EQ(M.WeaponEnabled, kFalse) << "the launch with an empty rack disarms";
  EXPECT_EQ(M.MissileReady, kFalse);
  EXPECT_TRUE(S.Sprites[4]->Visible()) << "it still goes through the whole launch";
  EXPECT_EQ(CounterImage(), zero) << "M=0 again";

  S.Sprites[4]->SetVisible(false);
  // The missile is ready and fire is held, so only the cleared WeaponEnabled can be what stops
  // this launch.
  M.MissileReady = kTrue;
  StepHelicopter(kFire);
  EXPECT_FALSE(S.Sprites[4]->Visible()) << "no further launch";
  EXPECT_EQ(M.MissileReady, kTrue);
}

TEST(StepHelicopter, TheStage7EnemyFiresBackAtEveryLaunch) {
  // Stage 6 is the control: the same launch there must leave the enemy's bullet where it was and
  // hidden.
  for (int32_t stage : {7, 6}) {
    FreshFlight();
    PictureBox& bullet = frmMAIN().TekiTama;
    bullet.Move(300, 400);
    bullet.SetVisible(false);
    M.CurrentStage = stage;
    M.WeaponEnabled = kTrue;
    M.MissileReady = kTrue;
    M.MissileCount = 0;  // an empty launch is still answered
    M.PrevControlFlags = kFire;
    StepHelicopter(kFire);
    // Only the empty launch disarms, so this shows that a launch took place in both stages before
    // the bullet is examined.
    ASSERT_EQ(M.WeaponEnabled, kFalse);
    if (stage == 7) {
      EXPECT_EQ(bullet.Left(), 720);
      EXPECT_EQ(bullet.Top(), 138);
      EXPECT_TRUE(bullet.Visible());
    } else {
      EXPECT_EQ(bullet.Left(), 300);
      EXPECT_EQ(bullet.Top(), 400);
      EXPECT_FALSE(bullet.Visible());
    }
  }
}

TEST(AutoClimb, FifteenStepsFromRest) {
  struct Case {
    uint8_t prev;
    int32_t rise;
    double vy;
  } cases[] = {{0, 21, -2.8}, {kRight, 21, -2.8}, {kClimb, 24, -3.0}};
  // The first step only accelerates if climb was already the previous input. From other flags 14
  // steps accelerate to 14 * 0.20004 = 2.8, and the rounded moves add up to 5 * 1 + 5 * 2 + 2 * 3
  // = 21. With climb held before, a fifteenth acceleration reaches 3.0 and adds 3 more pixels, 24.
  for (const Case& c : cases) {
    HeadlessBackend& be = FreshFlight(200, 300);
    M.PrevControlFlags = c.prev;
    M.VelX = 1;
    // An armed, ready weapon with missiles left means the unchanged count at the end comes from
    // the missing fire bit.
    M.WeaponEnabled = kTrue;
    M.MissileReady = kTrue;
    M.MissileCount = 5;
    int pumps = 0;
    be.onPoll = [&] { ++pumps; };
    const uint32_t start = be.now;
    AutoClimb(15);
    be.onPoll = nullptr;
    EXPECT_EQ(300 - M.HeliY, c.rise) << "previous flags " << int(c.prev);
    EXPECT_NEAR(M.VelY, c.vy, 0.001);
    EXPECT_EQ(M.PrevControlFlags, kClimb);
    EXPECT_NEAR(M.VelX, 1 + 15 * 0.00005, 1e-12) << "only the drift changes the side speed";
    EXPECT_EQ(S.Sprites[0]->Left(), M.HeliX);
    EXPECT_EQ(S.Sprites[0]->Top(), M.HeliY);
    EXPECT_EQ(pumps, 15) << "one message pump per step";
    EXPECT_EQ(be.now, start) << "no sleep";
    EXPECT_EQ(M.MissileCount, 5) << "climbing never fires";
  }
}

TEST(AutoClimb, NoStepsDoNothing) {
  // Zero and negative counts must not run even one step, since a single one would already replace
  // PrevControlFlags with climb.
  for (int32_t steps : {0, -1}) {
    HeadlessBackend& be = FreshFlight(200, 300);
    M.PrevControlFlags = kRight;
    int pumps = 0;
    be.onPoll = [&] { ++pumps; };
    AutoClimb(steps);
    be.onPoll = nullptr;
    EXPECT_EQ(M.HeliY, 300);
    EXPECT_EQ(M.PrevControlFlags, kRight);
    EXPECT_EQ(pumps, 0);
  }
}

}  // namespace
}  // namespace tarnell
