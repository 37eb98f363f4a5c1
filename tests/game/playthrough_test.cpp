/*
 * Lets a bot play one whole game through the play loop, then checks the times it left in the
 * records. The bot decides before each step; a failed stage stops the test at once, and only a
 * request for a new game counts as finishing.
 */
#include <gtest/gtest.h>

#include "game/main_flow.h"
#include "records/records_state.h"
#include "records/settings.h"
#include "support/bot.h"

namespace tarnell {
namespace {

using namespace platform;

TEST(Playthrough, TheBotPlaysAWholeGameAndEveryTimeIsEntered) {
  HeadlessBackend& be = testing::FreshRun();
  StartUp();
  ASSERT_FALSE(FileExists(M.SettingsPath)) << "starts from the built-in tables";
  testing::Bot bot(be);
  bot.ConfirmScreens();
  StartGame();

  int32_t stage = 0;
  StepOutcome o = StepOutcome::Continue;
  for (int step = 0; step < 200000 && o == StepOutcome::Continue; ++step) {
    // Read before the step, because the step that asks for a new game may already have changed
    // CurrentStage.
    stage = M.CurrentStage;
    bot.Decide();
    o = PlayLoopStep();
    ASSERT_NE(o, StepOutcome::PlayEnded) << "stage " << M.CurrentStage << " failed with " << int(M.FailCause) << " at "
                                         << M.HeliX << "," << M.HeliY << " v " << M.VelX << "," << M.VelY;
  }
  be.onPoll = nullptr;
  ASSERT_EQ(o, StepOutcome::NewGame) << "stuck in stage " << M.CurrentStage << " at " << M.HeliX << "," << M.HeliY;
  ASSERT_EQ(stage, 8);

  int32_t total = 0;
  for (int s = 1; s <= 8; ++s) {
    const int32_t t = M.StageTimes[size_t(s)];
    EXPECT_GT(t, 0) << s;
    EXPECT_LT(t, 80000) << "stage " << s;
    // Three slots a stage, best first: stage 8 starts at 3 * 8 - 3 = 21, and the totals follow
    // from 24.
    EXPECT_EQ(R.BestTimes[size_t(3 * s - 3)], t) << "stage " << s << "'s time leads its table";
    EXPECT_EQ(R.BestNames[size_t(3 * s - 3)], R.PlayerName);
    EXPECT_EQ(R.BestTimes[size_t(3 * s - 2)], 60000) << "the built-in best moved down";
    total += t;
  }
  EXPECT_EQ(M.TotalTime, total);

  EXPECT_LT(total, 350000);
  EXPECT_EQ(R.BestTimes[24], total);
  EXPECT_EQ(R.BestTimes[25], 250000);
  EXPECT_EQ(M.EnemyHitPoints, -1) << "four hits on the enemy";
  EXPECT_EQ(bot.launches, 1 + 3 + 4) << "no shot wasted";
}

}  // namespace
}  // namespace tarnell
