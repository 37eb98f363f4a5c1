#include <gtest/gtest.h>

#include <set>

#include "game/collisions.h"
#include "game/flight_input.h"
#include "game/main_flow.h"
#include "game/stages.h"
#include "render/message.h"
#include "platform/text.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

using namespace platform;
using testing::FreshRun;
using testing::Keys;
using testing::PilotKeys;

class PlayLoop : public ::testing::Test {
 protected:
  HeadlessBackend& be = FreshRun();
  Keys keys{be};

  void SetUp() override {
    StartUp();
    testing::ConfirmBriefings(be);
    StartGame();
  }

  // Steps until play ends or a new game is asked for, at most `limit` steps.
  StepOutcome RunUntilOver(int limit, const std::function<void()>& beforeStep = {}) {
    for (int i = 0; i < limit; ++i) {
      if (beforeStep) beforeStep();
      StepOutcome o = PlayLoopStep();
      if (o != StepOutcome::Continue) return o;
    }
    return StepOutcome::Continue;
  }
};

TEST_F(PlayLoop, NewGameSamplesTheCollisionColoursAndPlacesTheHelicopter) {
  EXPECT_EQ(M.ObstacleColors[0], "0");
  EXPECT_EQ(M.ObstacleColors[1], "222222");
  EXPECT_EQ(M.PadColor, "1400");
  EXPECT_EQ(M.HeliX, 50);
  EXPECT_EQ(M.HeliY, 50);
  EXPECT_EQ(M.MissileCount, 18);
  EXPECT_EQ(M.CurrentStage, 1);
  EXPECT_EQ(M.StageTimerOn, kTrue);
  EXPECT_TRUE(S.Sprites[0]->Visible());
  for (int i = 1; i <= 9; ++i) {
    EXPECT_FALSE(S.Sprites[size_t(i)]->Visible()) << i;
    EXPECT_EQ(S.Sprites[size_t(i)]->Top(), 601) << i;
  }
  EXPECT_EQ(frmMAIN().Picture4.Top(), 601);
  EXPECT_EQ(be.mouseX, 800);
  EXPECT_EQ(be.mouseY, 600);
  EXPECT_FALSE(frmMAIN().picTitle(1).Visible());
}

TEST_F(PlayLoop, StageClockLimitIsInclusiveOf150000ms) {
  // Hold the helicopter still so only the clock matters.
  auto hover = [&] {
    M.HeliY = 50;
    M.VelY = 0;
  };
  M.TimeRedrawCount = 2;  // the next step is a third step
  M.StageStartTick = be.now - 150000;
  hover();
  ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_EQ(M.StageTimes[1], 150000);
  EXPECT_EQ(M.FailCause, 0);

  M.TimeRedrawCount = 2;
  M.StageStartTick = be.now - 150001;
  hover();
  EXPECT_EQ(PlayLoopStep(), StepOutcome::PlayEnded);
  EXPECT_EQ(M.FailCause, kFailTimeOver);
  EXPECT_EQ(M.StageTimes[1], 0) << "time over shows the stage time as 0.00";
  EXPECT_EQ(TimeDisplayText(), "  0.00/  0.00");
}

TEST_F(PlayLoop, LimitIsTestedOnlyOnEveryThirdStep) {
  M.TimeRedrawCount = 0;
  M.StageStartTick = be.now - 200000;
  M.HeliY = 50;
  M.VelY = 0;
  EXPECT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_EQ(M.StageTimes[1], 200000);
  EXPECT_EQ(M.FailCause, 0);
}

TEST_F(PlayLoop, StageTimeStaysRightAcrossTheTickCountWrap) {
  be.now = 0xFFFFFF00u;
  M.StageStartTick = be.now - 1000;
  be.now += 0x200;  // past the wrap
  M.HeliY = 50;
  M.VelY = 0;
  PlayLoopStep();
  EXPECT_EQ(M.StageTimes[1], 1000 + 0x200);
}

TEST_F(PlayLoop, TimeDisplayShowsStageAndRunningTotal) {
  M.StageTimes[1] = 8520;
  M.TotalTime = 54880;
  EXPECT_EQ(TimeDisplayText(), "  8.52/ 63.40");
  M.PracticeMode = kTrue;
  EXPECT_EQ(TimeDisplayText(), "  8.52");
  M.PracticeMode = kFalse;
  M.TotalTime = 1000000;
  EXPECT_EQ(CharacterCount(TimeDisplayText()), 13u);
  EXPECT_EQ(TimeDisplayText().substr(7), "008.52") << "the total's thousands digit is lost";
}

TEST_F(PlayLoop, EveryGameStartSendsTheBulletFrom720AndKeepsTheReloadCount) {
  M.bulletX = 100;
  M.missileTravel = 40;
  M.reloadSteps = 33;
  StartGame();
  EXPECT_EQ(M.bulletX, 720);
  EXPECT_EQ(M.missileTravel, 0);
  EXPECT_EQ(M.reloadSteps, 33);
}

TEST_F(PlayLoop, EnginePitchFollowsHeightEveryStepAndPanFollowsXInFlight) {
  M.HeliX = 100;
  M.HeliY = 80;
  M.VelX = 1;
  M.VelY = 0;
  DeviceCalls().clear();
  ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  ASSERT_EQ(M.HeliX, 101);
  ASSERT_FALSE(DeviceCalls().empty());
  EXPECT_EQ(DeviceCalls().front(), (DeviceCall{"SetSoundFrequency", 1, 80})) << "the height before the move";
  EXPECT_EQ(std::count(DeviceCalls().begin(), DeviceCalls().end(), DeviceCall{"SetSoundPan", 1, 101}), 1);

  M.Landed = kTrue;
  M.HeliY = 90;
  DeviceCalls().clear();
  ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_EQ(DeviceCalls().front(), (DeviceCall{"SetSoundFrequency", 1, 90}));
  for (const DeviceCall& c : DeviceCalls())
    EXPECT_FALSE(c.what == "SetSoundPan" && c.a == 1) << "no pan while resting: " << c;
}

// While the stage-4 hostage shows, the ladder hangs from the helicopter:
// its left edge under the middle, its top at the bottom, step by step.
TEST_F(PlayLoop, TheLadderHangsUnderTheHelicopterWhileTheHostageShows) {
  M.CurrentStage = 4;
  StartStage(0);
  PictureBox& ladder = *S.Sprites[7];
  PictureBox& hostage = *S.Sprites[6];
  ASSERT_TRUE(hostage.Visible());
  ASSERT_TRUE(ladder.Visible());
  M.HeliX = 100;
  M.HeliY = 80;
  M.VelX = 1.6;
  M.VelY = -0.7;
  std::set<std::pair<int32_t, int32_t>> places;
  for (int step = 0; step < 12; ++step) {
    if (step == 6) M.VelY = 1.2;
    ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue) << step;
    EXPECT_EQ(ladder.Left(), M.HeliX + 24) << step;
    EXPECT_EQ(ladder.Top(), M.HeliY + 23) << step;
    places.insert({M.HeliX, M.HeliY});
  }
  ASSERT_GE(places.size(), 10u) << "the helicopter moved";
  // Once the hostage is gone the ladder stays where it was.
  hostage.SetVisible(false);
  const std::pair<int, int> was{ladder.Left(), ladder.Top()};
  ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_EQ(std::make_pair(ladder.Left(), ladder.Top()), was);
}

// A too-fast touch on the goal pad ends play in that step, before the
// collision test could replace its cause.
TEST_F(PlayLoop, TooFastLandingEndsTheStepBeforeTheCollisionTest) {
  M.HeliX = 306;  // centre 330, inside the stage-1 zone
  M.HeliY = 248;
  M.VelX = 0;
  M.VelY = 3;
  // An obstacle pixel where the helicopter's top left corner will be.
  Bitmap& scene = *frmMAIN().picP.hDC()->bitmap;
  scene.px.at(251 * size_t(scene.width) + 306) = ToPixel(RGB(0, 0, 0));
  ASSERT_EQ(M.ObstacleColors[0], "0");
  EXPECT_EQ(PlayLoopStep(), StepOutcome::PlayEnded);
  ASSERT_EQ(M.HeliY + M.HeliHeight, 274);
  EXPECT_EQ(M.FailCause, kFailTooFast);
}

// In the step whose clock runs out, a good landing on the goal clears nothing
// and enters no time.
TEST_F(PlayLoop, GoalInTheStepTheClockRunsOutIsTimeOver) {
  M.TimeRedrawCount = 2;
  M.StageStartTick = be.now - 150001;
  M.HeliX = 306;
  M.HeliY = 251;
  M.VelX = 0;
  M.VelY = 0;
  const int32_t best = R.BestTimes[0];
  EXPECT_EQ(PlayLoopStep(), StepOutcome::PlayEnded);
  EXPECT_EQ(M.FailCause, kFailTimeOver);
  EXPECT_EQ(M.CurrentStage, 1);
  EXPECT_EQ(R.BestTimes[0], best);

  // Nor does a shot that meets stage 2's target in that step.
  SetUp();
  M.CurrentStage = 2;
  M.GoalY1 = 330;
  M.GoalY2 = 343;
  S.Sprites[5]->Move(590, 330);
  S.Sprites[5]->SetVisible(true);
  M.MissileX = 560;
  M.MissileY = 336 - S.Sprites[4]->Height() / 2;
  M.missileTravel = 0;
  M.WeaponEnabled = kTrue;
  S.Sprites[4]->SetVisible(true);
  M.TimeRedrawCount = 2;
  M.StageStartTick = be.now - 150001;
  M.VelY = 0;
  const int32_t best2 = R.BestTimes[3];
  EXPECT_EQ(PlayLoopStep(), StepOutcome::PlayEnded);
  EXPECT_EQ(M.FailCause, kFailTimeOver);
  EXPECT_EQ(M.CurrentStage, 2);
  EXPECT_EQ(R.BestTimes[3], best2);
  EXPECT_TRUE(S.Sprites[5]->Visible()) << "the target still stands";

  // The same landing a step earlier clears the stage.
  SetUp();
  M.TimeRedrawCount = 2;
  M.StageStartTick = be.now - 150000;
  M.HeliX = 306;
  M.HeliY = 251;
  M.VelX = 0;
  M.VelY = 0;
  EXPECT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_EQ(M.CurrentStage, 2);
}

TEST_F(PlayLoop, GravityPullsTheIdleHelicopterDown) {
  const uint32_t start = be.now;
  PlayLoopStep();
  EXPECT_EQ(be.now - start, 8u) << "a step in free flight sleeps 8 ms and nothing else";
  EXPECT_DOUBLE_EQ(M.VelY, 0.1);
  EXPECT_EQ(M.HeliY, 50);
  for (int i = 0; i < 20; ++i) PlayLoopStep();
  EXPECT_EQ(be.now - start, 21u * 8u);
  EXPECT_GT(M.HeliY, 60);
  EXPECT_EQ(S.Sprites[0]->Top(), M.HeliY);
  EXPECT_EQ(M.HeliX, 50);
}

TEST_F(PlayLoop, LandsGentlyOnTheCentrePadAndStaysUntilClimbAlone) {
  // Over the centre building's pad first, then down at most 1 px a step.
  int steps = 0;
  while (M.Landed == kFalse && steps++ < 3000) {
    const bool over = std::abs(M.HeliX - 310) <= 3 && std::abs(M.VelX) < 0.2;
    keys.Hold(over ? PilotKeys(310, 400, 1.0) : PilotKeys(310, 150, 1.0));
    ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue) << "FailCause " << int(M.FailCause) << " at "
                                                     << M.HeliX << "," << M.HeliY;
  }
  ASSERT_EQ(M.Landed, kTrue);
  EXPECT_EQ(M.HeliY + M.HeliHeight, 274) << "resting on the sloping pad's top row under its right-hand sample";
  const int restX = M.HeliX, restY = M.HeliY;

  // Any flags other than climb alone keep it on the pad.
  for (std::set<int> hold : {std::set<int>{}, {VK_RIGHT}, {VK_DOWN, VK_LEFT}, {VK_UP}, {VK_SPACE, VK_DOWN}}) {
    keys.Hold(hold);
    for (int i = 0; i < 30; ++i) ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
    EXPECT_EQ(M.Landed, kTrue);
    EXPECT_EQ(M.HeliX, restX);
    EXPECT_EQ(M.HeliY, restY);
    EXPECT_EQ(M.MissileReady, kFalse);
  }
  keys.Hold({VK_DOWN});
  PlayLoopStep();
  EXPECT_EQ(M.Landed, kFalse);
  EXPECT_LE(M.HeliY, restY - 21) << "the automatic climb lifts it off";
  EXPECT_EQ(M.MissileReady, kTrue);
}

// The stage-1 goal takes a bottom of 272 to 276 with the centre at 303 to
// 365. Over the centre roof's slope, every centre up to 361 (where the
// right-hand pad sample leaves the pad) must come to rest inside that band,
// whether it comes down 1 or 2 px a step.
TEST_F(PlayLoop, EveryRestOnTheCentreRoofLiesInTheStage1Band) {
  for (int32_t fall : {1, 2})
    for (int32_t centre = 303; centre <= 361; ++centre)
      for (int32_t start = 200; start < 200 + fall; ++start) {  // every phase of the steps
        SCOPED_TRACE("centre " + std::to_string(centre) + ", " + std::to_string(fall) + " px a step from " +
                     std::to_string(start));
        M.Landed = kFalse;
        M.HeliX = centre - M.HeliWidth / 2;
        M.HeliY = start;
        M.VelY = fall;
        uint8_t hit = 0;
        while (M.Landed == kFalse && hit == 0 && M.HeliY < 300) {
          M.HeliY += fall;
          S.Sprites[0]->Move(M.HeliX, M.HeliY);
          hit = CheckCollisions();
        }
        ASSERT_EQ(hit, 0) << "at " << M.HeliX << "," << M.HeliY;
        ASSERT_EQ(M.Landed, kTrue);
        EXPECT_GE(M.HeliY + M.HeliHeight, 272);
        EXPECT_LE(M.HeliY + M.HeliHeight, 276);
      }
}

TEST_F(PlayLoop, FlyingIntoABuildingEndsPlayWithObstacle) {
  // Down to the height of the centre building's side first, then right into it.
  bool low = false;
  const StepOutcome o = RunUntilOver(3000, [&] {
    low = low || std::abs(M.HeliY - 300) <= 4;
    std::set<int> k = PilotKeys(low ? 800 : 60, 300, 2.0);
    if (low) {
      k.erase(VK_LEFT);
      k.insert(VK_RIGHT);
    }
    keys.Hold(k);
  });
  ASSERT_EQ(o, StepOutcome::PlayEnded);
  EXPECT_EQ(M.FailCause, kFailObstacle);
  EXPECT_GT(M.HeliX + M.HeliWidth, 270);
  EXPECT_LT(M.HeliX, 300) << "stopped at the centre building's side";
}

TEST_F(PlayLoop, WaitingPast150SecondsEndsPlayWithTimeOver) {
  // Set down on the left quay's small platform (no goal there) and wait.
  const StepOutcome o = RunUntilOver(30000, [&] {
    if (M.Landed == kTrue) {
      keys.Hold({});
      return;
    }
    const bool over = std::abs(M.HeliX - 42) <= 1 && std::abs(M.VelX) < 0.2;
    keys.Hold(PilotKeys(42, over ? 560 : 400, 1.0));
  });
  ASSERT_EQ(o, StepOutcome::PlayEnded);
  EXPECT_EQ(M.FailCause, kFailTimeOver);
  EXPECT_EQ(M.Landed, kTrue);
  EXPECT_GT(be.now - M.StageStartTick, 150000u);
}

TEST_F(PlayLoop, RetryAnswerStartsANewGameAndCancelQuits) {
  // A time over while resting on a pad: the new game must not start landed.
  M.FailCause = kFailTimeOver;
  M.Landed = kTrue;
  M.HeliX = 300;
  SetDialogAnswerer([](const std::string& text, auto&, auto& kind, auto&) {
    EXPECT_EQ(text, "　もう一度　？");
    EXPECT_EQ(kind, "YN");
    return std::string("1");
  });
  // ENTER held confirms the failure screen before the question.
  be.Push({InputEvent::Kind::KeyDown, VK_RETURN});
  EndOfPlay();
  EXPECT_EQ(M.StageTimerOn, kFalse);
  StartGame();
  EXPECT_EQ(M.HeliX, 50);
  EXPECT_EQ(M.FailCause, 0);
  EXPECT_EQ(M.Landed, kFalse);
  for (int i = 0; i < 20; ++i) ASSERT_EQ(PlayLoopStep(), StepOutcome::Continue);
  EXPECT_GT(M.HeliY, 50) << "the new helicopter falls";

  SetDialogAnswerer([](auto&, auto&, auto&, auto&) { return std::string(); });
  try {
    EndOfPlay();
    FAIL() << "cancel must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

TEST_F(PlayLoop, EscapeDuringPlayEndsTheProgram) {
  be.Push({InputEvent::Kind::KeyDown, VK_ESCAPE});
  try {
    PlayLoopStep();
    FAIL() << "ESC must end the program";
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
}

// A signal or a logout ends the game as ESC does, wherever it waits.
TEST_F(PlayLoop, QuitRequestEndsTheProgramInPlayAndInTheWaits) {
  const std::pair<const char*, std::function<void()>> waits[] = {
      {"play", [] {
         for (int i = 0; i < 100; ++i) PlayLoopStep();
       }},
      {"confirmation wait", [] {
         int32_t count = -1;
         WaitConfirm(count);
       }},
      {"briefing wait", [] {
         int32_t count = -1;
         WaitConfirmOrMenu(count);
       }},
      {"typing", [] {
         MessageLines lines{"ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"};
         int32_t delay = 25;
         DrawMessage(lines, kTrue, delay);
       }},
      {"stage start", [] { StartStage(0); }},
      {"dialog", [] {
         SetDialogAnswerer(nullptr);  // the real dialog window and its wait
         ShowDialog("　もう一度　？", "", "YN", "?");
       }},
  };
  for (const auto& [where, wait] : waits) {
    be.At(be.now + 20, {InputEvent::Kind::Quit});
    try {
      wait();
      ADD_FAILURE() << where << ": the quit request was not acted on";
    } catch (const ProgramExit& e) {
      EXPECT_EQ(e.code, 0) << where;
    }
  }
}

}  // namespace
}  // namespace tarnell
