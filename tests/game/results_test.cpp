#include <gtest/gtest.h>

#include "game/failure.h"
#include "game/main_flow.h"
#include "game/results.h"
#include "platform/input.h"
#include "records/best_times.h"
#include "platform/text.h"
#include "render/message.h"
#include "support/game_session.h"
#include "support/sleep_log.h"

namespace tarnell {
namespace {

using namespace platform;
using testing::FreshRun;

// A started game with ENTER held: every screen is confirmed as it comes.
class Screens : public ::testing::Test {
 protected:
  HeadlessBackend& be = FreshRun();
  void SetUp() override {
    // Each start a first run: the settings file the case before saved goes.
    testing::EmptyTestGameFolder();
    testing::StartWithEnterHeld(be);
  }
  // The cleared screen's lines 2 and 4 for time t in stage s, entered first
  // as the stage-clear tail does.
  static std::pair<std::string, std::string> Rating(int32_t s, int32_t t) {
    M.CurrentStage = s;
    M.StageTimes[size_t(s)] = t;
    RecordBestTime(t, kFalse);
    const MessageLines lines = StageClearedLines();
    return {lines[2], lines[4]};
  }
};

TEST_F(Screens, FailureTextLinesByCause) {
  struct Case {
    uint8_t cause;
    std::string line2, line4, line6;
  };
  // Causes 0, 8 and 255 lie outside 1 to 7 and must leave every line but the heading empty.
  const Case cases[] = {
      {1, "     /ﾀｲﾑｵｰﾊﾞｰ ﾀﾞ", "　 ﾓｯﾄｼﾞﾝｿｸﾅ ｺｳﾄﾞｳｦ", "        ﾓﾄﾒﾙ"},
      {2, "", "  /ﾀﾃﾓﾉﾔ ｼﾞﾒﾝﾆﾊ ｷｦﾂｹﾃｸﾚ", ""},
      {3, "", "      /ﾊﾝﾆﾝﾉ ﾐｻｲﾙﾊ", " ﾂｲﾋﾞ　ｼﾃｸﾙﾉﾃﾞ　ｷｦﾂｹﾃｸﾚ"},
      {4, "", "   ｷｭｳｼﾞｮｽﾙ ﾋﾄｼﾞﾁ ｦ", "    ﾂﾌﾞｼﾃ ﾄﾞｰｽﾙﾉﾀﾞ !"},
      {5, "   /ｲｯﾃｲﾉ ｿｸﾄﾞ ｲｼﾞｮｳﾃﾞ", "  ﾁｬｸﾘｸ ｽﾙﾄ ﾍﾘﾊ ﾀｲﾊ ｽﾙ", "        ｷｦﾂｹﾃｸﾚ"},
      {6, "", "      /ｶﾐｶｾﾞﾉﾂﾓﾘｶ?", "   &ﾓｯﾄ ｲﾉﾁｦ ﾀｲｾﾂﾆ ｼﾛ"},
      {7, "", "    /ﾐｻｲﾙｶﾞ ﾎﾞｳﾊﾂｼﾀ!", "    &ﾂﾐｽｷﾞﾅｲﾖｳﾆ ｼﾃｸﾚ"},
      {0, "", "", ""},
      {8, "", "", ""},
      {255, "", "", ""},
  };
  for (const Case& c : cases) {
    const MessageLines lines = StageFailedLines(c.cause);
    EXPECT_EQ(lines[0], "      &ﾀｰﾈｰﾙ ｼｯﾊﾟｲ");
    // The cause is cast to int because a uint8_t would be streamed as a character.
    EXPECT_EQ(lines[2], c.line2) << int(c.cause);
    EXPECT_EQ(lines[4], c.line4) << int(c.cause);
    EXPECT_EQ(lines[6], c.line6) << int(c.cause);
    for (size_t i : {1u, 3u, 5u, 7u, 8u, 9u, 10u}) EXPECT_EQ(lines[i], "") << int(c.cause) << " line " << i;
  }
}

TEST_F(Screens, FailureBlowsTheHelicopterUpWhereItStandsAndEndsThePractice) {
  M.PracticeMode = kTrue;
  M.FailCause = kFailObstacle;
  M.HeliX = 321;
  M.HeliY = 234;
  S.Sprites[0]->Move(300, 250);  // the sprite stands apart, so the pan and the frames tell which they follow
  S.Sprites[7]->SetVisible(true);
  std::vector<std::pair<int, int>> frames;
  // Sprites 2 and 3 carry the explosion; each one in view during a poll adds its position, in the
  // order of the polls.
  be.onPoll = [&] {
    for (int i : {2, 3})
      if (S.Sprites[size_t(i)]->Visible()) frames.emplace_back(S.Sprites[size_t(i)]->Left(), S.Sprites[size_t(i)]->Top());
  };
  DeviceCalls().clear();
  ShowStageFailed();
  be.onPoll = nullptr;
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_FALSE(S.Sprites[0]->Visible());
  EXPECT_FALSE(S.Sprites[7]->Visible());
  EXPECT_FALSE(S.Sprites[2]->Visible());
  EXPECT_FALSE(S.Sprites[3]->Visible());
  // Both entries hold M.HeliX and M.HeliY (321, 234), so the explosion follows the game state,
  // while the pan of 300 checked below follows the sprite.
  EXPECT_EQ(frames, (std::vector<std::pair<int, int>>{{321, 234}, {321, 234}}));
  FrmMain& f = frmMAIN();
  EXPECT_TRUE(f.Picture4.Visible());
  EXPECT_EQ(std::make_pair(f.Picture4.Left(), f.Picture4.Top()), std::make_pair(88, 112));
  const std::vector<DeviceCall>& c = DeviceCalls();
  // Four calls are compared at the front and two at the back, so a shorter log would be read out
  // of range or counted twice.
  ASSERT_GE(c.size(), 6u);
  EXPECT_EQ(std::vector<DeviceCall>(c.begin(), c.begin() + 4),
            (std::vector<DeviceCall>{{"StartEffect", 1}, {"StopEffect", 2}, {"SetSoundPan", 2, 300}, {"PlaySound", 2, -1, 0}}));
  EXPECT_EQ(c[c.size() - 2], (DeviceCall{"PlaySound", 2, 0, 0}));
  EXPECT_EQ(c.back(), (DeviceCall{"StopEffect", 1}));
}

// Each stage's two record thresholds, at and just past each: a threshold
// text replaces both rating lines; just past the first, the table's rating
// (the built-in best is 60 s, so a record) shows again.
TEST_F(Screens, RecordThresholdsOfEveryStageAreInclusive) {
  const std::pair<std::string, std::string> record{"        ｽﾊﾞﾗｼｲ !!", "  ﾀﾞﾚﾓｶﾞ ﾐﾄﾒﾙ ｳﾃﾞﾏｴﾀﾞ"};
  struct Case {
    int32_t stage, first;
    std::string firstText;
    int32_t second;
    std::string secondText;
  };
  const Case cases[] = {
      {1, 2500, "     ﾀﾀﾞﾓﾉﾃﾞﾊ ﾅｲﾅ !", 2000, "       ｶ.ｶﾐﾜｻﾞﾀﾞ !"},
      {2, 2500, "     ｼｮｳｼﾞｷ ｵﾄﾞﾛｲﾀ !", 2000, "   ｿﾝﾅ ﾀｲﾑｶﾞ ﾃﾞﾙﾉｶ ?!"},
      {3, 5300, " ﾄﾞｳｽﾚﾊﾞ ｿﾉﾀｲﾑｶﾞ ﾃﾞﾙﾉﾀﾞ", 4300, "          ﾏｲｯﾀ !"},
      {4, 5000, "     ﾓｼｶｽﾙﾄ ﾌﾟﾛ ﾅﾉｶ ?", 4000, "       ｷﾐﾊ ｶﾐ ﾅﾉｶ ?"},
      {5, 5000, "       ｼ. ｼﾝｼﾞﾗﾚﾝ !", 4000, "    ｵﾚﾆ ﾃｸﾆｯｸｦ ｵｼｴﾃｸﾚ !"},
      {6, 12000, "    ｿﾝﾅ ｺﾄｶﾞ ﾃﾞｷﾙ ﾉｶ ?", 11000, "       ｷﾐﾊ ﾅﾆﾓﾉﾀﾞ ?!"},
      {7, 16000, "         ｵｿﾙﾍﾞｼ", 14000, "       ﾓﾊﾔ ﾃﾞﾝｾﾂﾀﾞ"},
      {8, 5000, "          ! ! !", 4000, "  ﾓﾊﾔ ﾀﾞﾚﾓ ｺｴﾗﾚﾅｲ ﾀﾞﾛｳ"},
  };
  for (const Case& c : cases) {
    // For stage 1 the times are 2501, 2500, 2001 and 2000: the record rating, the first text
    // twice, then the second text.
    const std::pair<int32_t, std::pair<std::string, std::string>> times[] = {
        {c.first + 1, record}, {c.first, {c.firstText, ""}}, {c.second + 1, {c.firstText, ""}}, {c.second, {c.secondText, ""}}};
    for (const auto& [t, want] : times) {
      // Rating enters each time, so the table is refilled to keep earlier times out of the next
      // check.
      FillBuiltInBestTimes();
      EXPECT_EQ(Rating(c.stage, t), want) << "stage " << c.stage << " time " << t;
    }
  }
}

TEST_F(Screens, RatingByPlaceInTheTableWithATieFirst) {
  struct Case {
    int32_t t;
    std::string line2, line4;
  };
  const Case cases[] = {
      {60000, "        ｽﾊﾞﾗｼｲ !!", "  ﾀﾞﾚﾓｶﾞ ﾐﾄﾒﾙ ｳﾃﾞﾏｴﾀﾞ"},          // a tie with the best entry
      {70000, "     ﾅｶﾅｶ ﾔﾙﾃﾞﾊﾅｲｶ !", "ﾂｷﾞﾊ ﾓｯﾄ ｺｳﾀｲﾑｦ ﾈﾗｯﾃﾐﾃｸﾚ"},      // second place
      {80000, "     ﾌﾞﾅﾝﾅ ﾀｲﾑ ﾀﾞﾅ", " ｷﾐﾅﾗ ｲｲﾀｲﾑｶﾞ ﾀﾞｾﾙ ﾊｽﾞﾀﾞ"},       // a tie with the third: not entered, still third
      {80001, "    ｼﾞｶﾝｶﾞ　ｶｶﾘｽｷﾞﾀﾞ", "   ﾓｯﾄ ｽﾊﾞﾔｲ　ｺｳﾄﾞｳｦ !"}};
  for (const Case& c : cases) {
    // Called again by hand so that each case meets the starting table and not the time entered by
    // the case before.
    SetUp();
    EXPECT_EQ(Rating(4, c.t), std::make_pair(c.line2, c.line4)) << c.t;
  }
  SetUp();
  Rating(4, 60000);
  const MessageLines lines = StageClearedLines();
  // Times are kept in milliseconds and shown in seconds with two decimals, so 60000 reads 60.00.
  EXPECT_EQ(lines[6], "    &BEST   :  60.00");
  EXPECT_EQ(lines[8], "   &ｲﾏﾉﾀｲﾑ  :  60.00");

  // Under 50 s and worse than a fast table.
  SetUp();
  // Stage 4 owns entries 9 to 11, since a stage's first entry is 3 * stage - 3. With 30 s in third
  // place, neither 49999 nor 50000 enters the table, and the limit of 50 s alone picks the text.
  R.BestTimes[9] = 10000;
  R.BestTimes[10] = 20000;
  R.BestTimes[11] = 30000;
  EXPECT_EQ(Rating(4, 49999), std::make_pair(std::string("      ｺﾞｸﾛｳﾃﾞｱｯﾀ"), std::string("  ｷﾐﾉ ﾃﾞｰﾀﾊ　ｲｶﾉ　ﾄｵﾘﾀﾞ   ")));
  EXPECT_EQ(Rating(4, 50000).first, "    ｼﾞｶﾝｶﾞ　ｶｶﾘｽｷﾞﾀﾞ");
}

TEST_F(Screens, PracticeResultShowsTheEnteredBest) {
  M.CurrentStage = 6;
  M.StageTimes[6] = 5300;
  // 5.3 s beats the built-in best of 60 s, so the best line and the current time show the same
  // value.
  RecordBestTime(5300, kFalse);
  const MessageLines lines = PracticeResultLines();
  EXPECT_EQ(lines[0], "$     ﾀｰﾈｰﾙ ｾﾝﾀｸ");
  EXPECT_EQ(lines[3], "  /BEST   :   5.30");
  EXPECT_EQ(lines[5], " /ｲﾏﾉﾀｲﾑ  :   5.30");
  for (size_t i : {1u, 2u, 4u, 6u, 7u, 8u, 9u, 10u}) EXPECT_EQ(lines[i], "") << i;
}

TEST_F(Screens, AllClearLinesAndTheTotalOver1000Seconds) {
  // The extra 5 ms must not show: stage 1 has 1005 and reads 1.00.
  for (int k = 1; k <= 8; ++k) M.StageTimes[size_t(k)] = 1000 * k + 5;
  // The total is set apart from the stage times, which add up to only 36040, so the last line is
  // seen to come from TotalTime and not from a sum.
  M.TotalTime = 1234560;
  const MessageLines lines = AllClearLines();
  EXPECT_EQ(lines[0], "$         ｼﾞｶﾝ");
  EXPECT_EQ(lines[1], "  &TARNELL 1 :   1.00");
  EXPECT_EQ(lines[2], "  /TARNELL 2 :   2.00");
  EXPECT_EQ(lines[8], "  /TARNELL 8 :   8.00");
  EXPECT_EQ(lines[9], "  &TOTALTIME : 234.56") << "the thousands digit is lost";
  M.TotalTime = 999990;
  EXPECT_EQ(AllClearLines()[9], "  &TOTALTIME : 999.99");
}

TEST_F(Screens, AllClearEntersTheTotalOnlyOutsidePractice) {
  M.TotalTime = 240000;
  M.PracticeMode = kTrue;
  ShowAllClearTimes();
  // Entries 24 to 26 follow the eight stages and hold the totals; the built-in best of 250000 has
  // to survive a better total made in practice.
  EXPECT_EQ(R.BestTimes[24], 250000);
  M.PracticeMode = kFalse;
  DeviceCalls().clear();
  ShowAllClearTimes();
  EXPECT_EQ(R.BestTimes[24], 240000);
  // The new total takes first place and pushes the old best down by one instead of overwriting it.
  EXPECT_EQ(R.BestTimes[25], 250000);
  EXPECT_FALSE(frmMAIN().Picture4.Visible());
  const std::vector<DeviceCall>& c = DeviceCalls();
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(std::vector<DeviceCall>(c.begin(), c.begin() + 3),
            (std::vector<DeviceCall>{{"StopEffect", 0}, {"StopEffect", 1}, {"StopEffect", 2}}));
}

// The typing pauses a screen of these lines takes with the prompt: one per
// glyph, two per blank, none per colour code.
int TypingPauses(MessageLines lines) {
  lines[10] = kMessagePrompt;
  int pauses = 0;
  for (const std::string& line : lines)
    for (const std::string& ch : Characters(line)) {
      if (ch == "$" || ch == "&" || ch == "/") continue;
      pauses += ToFullWidth(ch) == "　" ? 2 : 1;
    }
  return pauses;
}

// Each message screen types at its own pace: the failure text and the
// all-clear summary at 5 ms a character, the cleared and practice screens at 25.
TEST(MessageScreens, EachTypesAtItsOwnSpeed) {
  struct Case {
    const char* screen;
    std::function<MessageLines()> lines;
    std::function<void()> show;
    uint32_t pause, otherPause;
  };
  const Case cases[] = {
      {"failure", [] { return StageFailedLines(M.FailCause); }, ShowStageFailed, 5, 25},
      {"cleared", StageClearedLines, ShowStageCleared, 25, 5},
      {"practice", PracticeResultLines, ShowPracticeResult, 25, 5},
      {"all clear", AllClearLines, ShowAllClearTimes, 5, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    testing::SleepLog& be = testing::FreshRunWithSleepLog();
    StartUp();
    M.CurrentStage = 3;
    M.StageTimes[3] = 42000;
    M.TotalTime = 200000;
    M.FailCause = kFailObstacle;
    const MessageLines lines = c.lines();
    // No key is down while it types; SPACE confirms long after.
    be.KeyDownAt(be.now + 60000, VK_SPACE);
    be.KeyUpAt(be.now + 60100, VK_SPACE);
    be.Clear();
    c.show();
    const std::vector<std::string> trace = be.Trace();
    const std::string pause = "Sleep(" + std::to_string(c.pause) + ")";
    const std::string other = "Sleep(" + std::to_string(c.otherPause) + ")";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), pause), TypingPauses(lines));
    EXPECT_EQ(std::count(trace.begin(), trace.end(), other), 0);
  }
}

}  // namespace
}  // namespace tarnell
