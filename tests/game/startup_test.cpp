/*
 * Runs the game's start-up on the headless backend and checks the boxes it shows and the state it
 * leaves behind. Each test begins with FreshRun, since name, best times and clock would otherwise
 * carry over. Tests that expect boxes install ScriptedDialogs before the start-up call, so that it
 * supplies the answers and records the order of the boxes.
 */
#include <gtest/gtest.h>

#include <deque>

#include "game/main_flow.h"
#include "platform/system.h"
#include "platform/text.h"
#include "support/game_session.h"

namespace tarnell {
namespace {

using namespace platform;

// Fields follow the answerer's argument order. The last one depends on the kind: the prefilled
// text for "INPUT", "!" for the too-long notice.
struct Asked {
  std::string text, caption, kind, code;
};

// Answers the input boxes from a list (every other box with yes) and
// remembers what was asked.
class ScriptedDialogs {
 public:
  explicit ScriptedDialogs(std::deque<std::string> answers) : answers_(std::move(answers)) {
    SetDialogAnswerer([this](const std::string& t, const std::string& c, const std::string& k, const std::string& d) {
      asked.push_back({t, c, k, d});
      if (k != "INPUT") return std::string("1");
      // With the list used up, the box is accepted as prefilled, so a name prompt that keeps
      // returning still ends.
      if (answers_.empty()) return d;
      std::string a = answers_.front();
      answers_.pop_front();
      return a;
    });
  }
  // The answerer holds this, so it must be gone before the object is. An early return from a
  // failed ASSERT passes here too.
  ~ScriptedDialogs() { SetDialogAnswerer(nullptr); }
  std::vector<Asked> asked;

 private:
  std::deque<std::string> answers_;
};

TEST(StartUp, FirstRunAsksTheNameWithKorboThenShowsTheHint) {
  testing::FreshRun();
  // Twelve characters as typed, eight once trimmed: the longest name accepted, as nine letters
  // bring the notice in NameEntryAnswers.
  ScriptedDialogs dialogs({"  abcdefgh  "});
  StartUp();
  ASSERT_EQ(dialogs.asked.size(), 2u);
  EXPECT_EQ(dialogs.asked[0].kind, "INPUT");
  EXPECT_EQ(dialogs.asked[0].caption, "エントリー");
  EXPECT_EQ(dialogs.asked[0].code, "KORBO");
  EXPECT_EQ(dialogs.asked[1].caption, "説明");
  EXPECT_EQ(dialogs.asked[1].text.substr(0, 1), ";") << "the hint opens with an empty line";
  EXPECT_EQ(R.PlayerName, "ABCDEFGH");
  EXPECT_EQ(M.JoystickInDialogs, kTrue);
  EXPECT_EQ(M.AppDir, ProgramFolder() + "/");
  EXPECT_EQ(M.SettingsPath, ProgramFolder() + "/Tarnell.ini");
}

TEST(StartUp, NameEntryAnswers) {
  struct Case {
    std::deque<std::string> answers;
    std::string name;
    size_t notices;  // how often "名前が長すぎる" was shown
  } cases[] = {
      {{"abcdefghi", "taro"}, "TARO", 1},
      {{"ｔａｒｏ"}, "TARO", 0},
      {{""}, "KORBO", 0},   // cancel keeps the name
      {{"1"}, "1", 0},      // OK on an emptied box
      {{"abcdefghij", "abcdefghijk", "   "}, "KORBO", 2},
  };
  for (Case& c : cases) {
    testing::FreshRun();
    ScriptedDialogs dialogs(c.answers);
    StartUp();
    EXPECT_EQ(R.PlayerName, c.name);
    size_t notices = 0;
    for (const Asked& a : dialogs.asked) {
      if (a.text == "名前が長すぎる") {
        ++notices;
        EXPECT_EQ(a.kind, "Y");
        EXPECT_EQ(a.code, "!");
      }
      if (a.kind == "INPUT") {
        EXPECT_EQ(a.code, "KORBO") << "the box starts again with the unchanged name";
      }
    }
    EXPECT_EQ(notices, c.notices);
  }
}

TEST(StartUp, BuiltInBestTimesAreDatedToday) {
  testing::FreshRun().SetLocalTime(2027, 3, 9, 8, 15, 0);
  FillBuiltInBestTimes();
  const std::string today = "03/09";
  for (int s = 1; s <= 8; ++s)
    for (int k = 0; k < 3; ++k) {
      // Three places per s, counted from 0: s = 1 fills 0 to 2 and s = 8 fills 21 to 23, with
      // 60000, 70000 and 80000 in each group.
      EXPECT_EQ(R.BestTimes[size_t(3 * s - 3 + k)], 60000 + 10000 * k);
      EXPECT_EQ(R.BestNames[size_t(3 * s - 3 + k)], "KORBO");
      EXPECT_EQ(R.BestDates[size_t(3 * s - 3 + k)], today);
    }
  EXPECT_EQ(R.BestTimes[24], 250000);
  EXPECT_EQ(R.BestTimes[25], 300000);
  EXPECT_EQ(R.BestTimes[26], 350000);
}

TEST(StartUp, ASecondCopyEndsSilentlyBeforeAnyWindow) {
  HeadlessBackend& be = testing::FreshRun();
  be.anotherInstanceRuns = true;
  ScriptedDialogs dialogs({});
  // Main may return or leave by ProgramExit; either passes, but a thrown code must be 0.
  try {
    Main();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(be.fatalMessage.empty());
}

TEST(StartUp, TheWholeGameRunsUntilEscape) {
  HeadlessBackend& be = testing::FreshRun();
  be.KeyDownAt(be.now + 3000, VK_ESCAPE);
  try {
    Main();
  } catch (const ProgramExit& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_TRUE(be.WindowShown(frmMAIN().WindowId()));
  // At least, not exactly: the clock may step past the moment Escape falls due. The bound counts
  // on FreshRun starting the clock at 100000.
  EXPECT_GE(be.now, 100000u + 3000u);
}

}  // namespace
}  // namespace tarnell
