#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "game/main_flow.h"
#include "support/bot.h"

namespace tarnell {
namespace {

using namespace platform;

// The bot's fixed run through stages 1 to 6, the boat ride included; every
// step's state becomes one line, compared with the committed trace. Set
// TARNELL_RENEW_TRACE=1 to write the trace anew after an intended change.
const char* const kTracePath = TARNELL_TEST_DATA "/regression_trace.txt";

std::string Row() {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d %d %d %.6f %.6f %d %d", M.CurrentStage, M.HeliX, M.HeliY, M.VelX, M.VelY,
                int(M.FailCause), M.StageTimes[size_t(M.CurrentStage)]);
  return buf;
}

TEST(RegressionTrace, StagesOneToSixMatchTheCommittedTrace) {
  HeadlessBackend& be = testing::FreshRun();
  StartUp();
  testing::Bot bot(be);
  bot.ConfirmScreens();
  auto confirm = be.onPoll;
  // The helicopter's height when a stage's clock has just been started, for
  // the automatic climb that follows in the same step.
  uint32_t lastStart = 0;
  int32_t heightAtStart = 0;
  be.onPoll = [&] {
    confirm();
    if (M.StageTimerOn == kTrue && M.StageStartTick != lastStart) {
      lastStart = M.StageStartTick;
      heightAtStart = M.HeliY;
    }
  };
  StartGame();

  std::vector<std::string> trace;
  int climbs = 0, restarts = 0;
  bool rode = false, justRestarted = false, justRode = false;
  int32_t timeBeforeRide = 0;
  for (int step = 0; step < 100000 && M.CurrentStage <= 6; ++step) {
    const int32_t stage = M.CurrentStage;
    const int32_t boatLeft = S.Sprites[8]->Left();
    const uint32_t startBefore = M.StageStartTick;
    bot.Decide();
    const StepOutcome o = PlayLoopStep();
    ASSERT_EQ(o, StepOutcome::Continue) << "stage " << stage << " fail " << int(M.FailCause);
    trace.push_back(Row());

    if (justRestarted) {
      // The clock restarted at the end of the start: only this step's sleep and the previous one's lie between.
      EXPECT_LE(M.StageTimes[size_t(stage)], 16) << "stage " << stage;
      justRestarted = false;
    }
    if (justRode) {
      EXPECT_LE(M.StageTimes[6] - timeBeforeRide, 16) << "the ride is left out of the stage time";
      justRode = false;
    }
    if (M.CurrentStage != stage) {
      justRestarted = true;
      ++restarts;
      EXPECT_EQ(M.StageTimes[size_t(M.CurrentStage)], 0) << "stage " << M.CurrentStage << " starts at 0";
      EXPECT_GT(M.StageStartTick, startBefore);
      // A landing goal climbs off the pad by itself; from rest that is 21 px.
      if (stage == 1 || stage == 3 || stage == 4) {
        EXPECT_EQ(heightAtStart - M.HeliY, 21) << "after stage " << stage;
        ++climbs;
      }
    }
    if (stage == 6 && M.CurrentStage == 6 && S.Sprites[8]->Left() != boatLeft) {
      EXPECT_EQ(S.Sprites[8]->Left() - boatLeft, 435) << "the ride";
      EXPECT_EQ(M.HeliX, 658);
      EXPECT_GT(M.StageStartTick - startBefore, 4000u) << "the clock moved on by the ride";
      timeBeforeRide = M.StageTimes[6];
      rode = justRode = true;
    }
  }
  be.onPoll = nullptr;
  EXPECT_EQ(M.CurrentStage, 7);
  EXPECT_EQ(restarts, 6);
  EXPECT_EQ(climbs, 3);
  EXPECT_TRUE(rode);

  if (std::getenv("TARNELL_RENEW_TRACE")) {
    std::ofstream out(kTracePath);
    for (const std::string& line : trace) out << line << "\n";
    ASSERT_TRUE(out.good()) << "cannot write " << kTracePath;
  }
  std::ifstream in(kTracePath);
  ASSERT_TRUE(in.good()) << "no expected trace at " << kTracePath;
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  for (size_t i = 0; i < std::min(trace.size(), expected.size()); ++i)
    ASSERT_EQ(trace[i], expected[i]) << "first difference at step " << i + 1 << " (stage x y vx vy fail time)";
  EXPECT_EQ(trace.size(), expected.size());
}

}  // namespace
}  // namespace tarnell
