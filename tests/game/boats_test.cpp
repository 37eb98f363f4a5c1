/*
 * Runs the three boat animations, RaiseRescueBoat, RideRescueBoat and PlayEnding, against a
 * logging headless backend and checks where the boat and the helicopter stand at each message
 * pump. SetUp takes the game through its start-up so that the sprites exist; a test then sets the
 * stage and the helicopter in M, runs one animation and reads the results. Positions come from a
 * hook on onPoll, while sleeps and effect calls come from the backend's trace and DeviceCalls, so
 * a test empties those logs just before the animation it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/boats.h"
#include "game/main_flow.h"
#include "support/game_session.h"
#include "support/sleep_log.h"

namespace tarnell {
namespace {

using namespace platform;

class Boats : public ::testing::Test {
 protected:
  testing::SleepLog& be = testing::FreshRunWithSleepLog();
  PictureBox* boat = nullptr;

  void SetUp() override {
    StartUp();
    testing::ConfirmBriefings(be);
    StartGame();
    be.onPoll = nullptr;
    boat = S.Sprites[8];
  }
  // Detaches the hook even when an animation throws before its own reset; the hooks capture locals
  // by reference.
  void TearDown() override { be.onPoll = nullptr; }

  struct Step {
    int heliX, heliTop, boatLeft, boatTop;
    bool operator==(const Step&) const = default;
  };
  // What the windows show at each message pump of an animation.
  std::vector<Step> Record(void (*animation)()) {
    std::vector<Step> steps;
    // Samples the controls rather than M, one entry per pump, so the number of steps is the number
    // of frames.
    be.onPoll = [&] {
      steps.push_back({S.Sprites[0]->Left(), S.Sprites[0]->Top(), boat->Left(), boat->Top()});
    };
    animation();
    be.onPoll = nullptr;
    return steps;
  }
};

TEST_F(Boats, Stage5BoatRisesAloneFromBelowTheArea) {
  M.CurrentStage = 5;
  M.HeliX = 50;
  M.HeliY = 50;
  M.VelX = 1;
  M.PrevControlFlags = kRight;
  // Calls logged during start-up would break the exact list compared at the end.
  DeviceCalls().clear();
  const std::vector<Step> steps = Record(RaiseRescueBoat);
  ASSERT_EQ(steps.size(), 21u);
  EXPECT_EQ(steps.front().boatTop, 694);
  // Nineteen moves shrinking from 19 pixels to 1 add up to 190: 694 - 190 = 504.
  EXPECT_EQ(steps[19].boatTop, 504);
  EXPECT_EQ(steps[20].boatTop, 504) << "the last step moves nothing";
  EXPECT_EQ(boat->Left(), 210);
  EXPECT_TRUE(boat->Visible());
  EXPECT_EQ(M.HeliX, 50) << "stage 5's helicopter stays where it is";
  EXPECT_EQ(M.VelX, 0.0);
  EXPECT_EQ(M.PrevControlFlags, 0);
  EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"StopEffect", 2}, {"StartEffect", 2}}));
}

TEST_F(Boats, Stage7BoatCarriesTheHelicopterUpTo503) {
  M.CurrentStage = 7;
  M.HeliX = 400;
  const std::vector<Step> steps = Record(RaiseRescueBoat);
  std::vector<int> tops;
  for (const Step& s : steps) {
    // Holds from the first pump on, although HeliX was 400 before: the helicopter is put in place
    // before anything shows.
    EXPECT_EQ(s.heliX, 227);
    tops.push_back(s.heliTop);
  }
  EXPECT_EQ(tops, (std::vector<int>{693, 674, 656, 639, 623, 608, 594, 581, 569, 558, 548, 539, 531, 524, 518, 513,
                                    509, 506, 504, 503, 503}));
  EXPECT_EQ(M.HeliY, 503);
  EXPECT_EQ(M.HeliY + M.HeliHeight, 526) << "standing on the deck";
  EXPECT_EQ(boat->Top(), 504);
}

TEST_F(Boats, RideMovesBoth435PxRightAndLeavesTheRideOutOfTheStageTime) {
  M.CurrentStage = 6;
  boat->Move(210, 504);
  boat->SetVisible(true);
  M.HeliX = 221;
  M.HeliY = 502;
  M.VelX = 0.7;
  M.VelY = 1.2;
  S.Sprites[0]->Move(221, 502);
  // Seven seconds of the stage have passed when the ride begins; the last check wants the same
  // 7000 after it, so the start tick has to move by the ride's length.
  M.StageStartTick = be.now - 7000;
  const uint32_t before = be.now;
  be.Clear();
  const std::vector<Step> steps = Record(RideRescueBoat);
  const std::vector<std::string> trace = be.Trace();
  ASSERT_GE(trace.size(), 3u);
  EXPECT_EQ(trace.front(), "StopEffect(2, 0, 0)");
  EXPECT_EQ(trace[trace.size() - 2], "Sleep(80)");
  EXPECT_EQ(trace.back(), "StartEffect(2, 0, 0)") << "effect 2 runs again once the rise is over";
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Sleep(1000)"), 1) << "the pause below the area";
  // 21 frames of sinking and 21 of rising: index 20 is the lowest point and index 21 the first
  // frame on the other side.
  ASSERT_EQ(steps.size(), 42u);
  EXPECT_GE(steps[20].heliTop, 600);
  EXPECT_GE(steps[20].boatTop, 600) << "both wholly below the area";
  EXPECT_EQ(steps[21].heliX, 658);
  EXPECT_EQ(steps[21].boatLeft, 645);
  EXPECT_EQ(boat->Left() - 210, 435);
  EXPECT_EQ(boat->Top(), 504);
  EXPECT_EQ(M.HeliX, 658);
  EXPECT_EQ(M.HeliY, 502) << "back at the height it had";
  EXPECT_EQ(M.VelX, 0.0);
  EXPECT_EQ(M.VelY, 0.0);
  EXPECT_GT(be.now - before, 4000u);
  EXPECT_EQ(be.now - M.StageStartTick, 7000u) << "the clock goes on from where the ride began";
}

TEST_F(Boats, EndingSinksThemAndDriftsTheDotFrom100_121To300_188) {
  boat->Move(210, 504);
  M.HeliX = 222;
  M.HeliY = 502;
  PictureBox& dot = frmMAIN().picAnimePatten(10);
  std::vector<std::pair<int, int>> path;
  be.onPoll = [&] {
    // The dot is hidden during the sink, so those frames leave no entry in the path.
    if (dot.Visible()) path.emplace_back(dot.Left(), dot.Top());
  };
  be.Clear();
  PlayEnding();
  be.onPoll = nullptr;
  const std::vector<std::string> trace = be.Trace();
  EXPECT_EQ(testing::Head(trace, 3), (std::vector<std::string>{"StopEffect(2, 0, 0)", "Sleep(600)", "PlaySound(11, -1, 0)"}));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.back(), "Sleep(200)") << "after the dot is hidden";
  const auto stop = std::find(trace.begin(), trace.end(), "PlaySound(11, 0, 0)");
  EXPECT_EQ(std::count(trace.begin(), stop, "Sleep(80)"), 21) << "the sink's frames before the ending sound stops";
  // One pixel right per frame from 100 to 300 gives 201 points. The dot falls a third of a pixel
  // each time: 121 + 200 / 3 = 187.67, which shows as 188.
  ASSERT_EQ(path.size(), 201u);
  EXPECT_EQ(path.front(), std::make_pair(100, 121));
  EXPECT_EQ(path[3], std::make_pair(103, 122));
  EXPECT_EQ(path.back(), std::make_pair(300, 188));
  EXPECT_FALSE(dot.Visible());
  EXPECT_GE(M.HeliY, 600);
  EXPECT_GE(boat->Top(), 600);
  EXPECT_EQ(DeviceCalls(), (std::vector<DeviceCall>{{"StopEffect", 2}, {"PlaySound", 11, -1, 0}, {"PlaySound", 11, 0, 0}}))
      << "effect 2 is not restarted after the ending";
}

}  // namespace
}  // namespace tarnell
