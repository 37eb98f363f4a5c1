// The menu: its texts, every answer at the menu prompt and at the stage
// select, the ways into it, and the practice start it makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "devices/joystick.h"
#include "game/flight_input.h"
#include "game/main_flow.h"
#include "game/stages.h"
#include "platform/system.h"
#include "records/menu.h"
#include "support/game_session.h"
#include "support/stick.h"

namespace tarnell {
namespace {

using namespace platform;

const char kMenuCaption[] = "メニュー";
const char kSelectCaption[] = "Ｔａｒｎｅｌｌナンバー(１ ～ ８)の選択";

// The menu as it reads with the sound on and the window mode.
const char kMenuOnWindow[] =
    "１：サウンド = ＯＮ;２：フルスクリーンへ;３：セレクト;４：ランキング;５：操作方法;６：バージョン;"
    "------------;０：メニューの終了";

const char kNoFile[] = "(no file)";

// Line n (from 1) of the settings file, without its line end.
std::string SettingsLine(int n) {
  std::ifstream in(M.SettingsPath, std::ios::binary);
  if (!in) return kNoFile;
  std::string line;
  for (int i = 0; i < n && std::getline(in, line); ++i) {
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

class Menu : public ::testing::Test {
 protected:
  HeadlessBackend& be = testing::FreshRun();

  void SetUp() override {
    StartUp();
    DeviceCalls().clear();
  }

  static size_t CountCalls(const DeviceCall& call) {
    return size_t(std::count(DeviceCalls().begin(), DeviceCalls().end(), call));
  }
};

TEST_F(Menu, ItsItemsShowTheStateInForce) {
  auto player = testing::AnswerDialogs({});
  EXPECT_EQ(ShowMenu(), kTrue);
  R.SoundSetting = "OFF";
  R.FullScreen = 1;
  EXPECT_EQ(ShowMenu(), kTrue);
  ASSERT_EQ(player->shown.size(), 2u);
  const testing::DialogShown& first = player->shown[0];
  EXPECT_EQ(first.text, kMenuOnWindow);
  EXPECT_EQ(std::make_tuple(first.caption, first.kind, first.code), std::make_tuple(kMenuCaption, "INPUT", "?"));
  EXPECT_EQ(player->shown[1].text,
            "１：サウンド = ＯＦＦ;２：ノーマルへ;３：セレクト;４：ランキング;５：操作方法;６：バージョン;"
            "------------;０：メニューの終了");
}

TEST_F(Menu, ZeroCancelAndTheUnchangedBoxClose) {
  for (const char* answer : {"0", "", "?"}) {
    auto player = testing::AnswerDialogs({answer});
    M.PracticeMode = kTrue;  // as a stage picked earlier left it
    EXPECT_EQ(ShowMenu(), kTrue) << answer;
    EXPECT_EQ(player->shown.size(), 1u) << answer;
    EXPECT_EQ(M.PracticeMode, kFalse) << answer;
    EXPECT_EQ(R.SoundSetting, "ON") << answer;
    EXPECT_EQ(SettingsLine(1), kNoFile) << answer << ": nothing saved";
  }
  // Closed without a pick: no stage starts.
  auto player = testing::AnswerDialogs({"0"});
  OpenMenu();
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_TRUE(DeviceCalls().empty());
}

TEST_F(Menu, AnswersThatNameNoItemShowTheMenuAgain) {
  for (const char* answer : {"１", "3.0", "1x", "7"}) {
    auto player = testing::AnswerDialogs({answer});
    EXPECT_EQ(ShowMenu(), kFalse) << answer;
    EXPECT_EQ(player->shown.size(), 1u) << answer << ": nothing else opened";
    EXPECT_EQ(R.SoundSetting, "ON") << answer;
    EXPECT_EQ(SettingsLine(1), kNoFile) << answer << ": nothing saved";
  }
}

// The sound item of each pass, and the sound setting in the settings file
// as that pass opened.
struct SoundPass {
  std::string item, file;
  bool operator==(const SoundPass&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SoundPass& p) { return os << p.item << " / file " << p.file; }

std::vector<SoundPass> SoundPasses(std::vector<std::string> answers) {
  std::vector<SoundPass> passes;
  SetDialogAnswerer([&](const std::string& text, const std::string&, const std::string&, const std::string&) {
    passes.push_back({text.substr(0, text.find(';')), SettingsLine(29)});
    if (answers.empty()) return std::string();
    std::string answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
  OpenMenu();
  return passes;
}

TEST_F(Menu, TheSoundItemTogglesSavesAtOnceAndPauses) {
  auto player = testing::AnswerDialogs({"1"});
  const uint32_t before = be.now;
  EXPECT_EQ(ShowMenu(), kFalse);
  EXPECT_EQ(be.now - before, 50u);
  EXPECT_EQ(R.SoundSetting, "OFF");
  EXPECT_EQ(SettingsLine(29), "OFF");
  const std::vector<SoundPass> expected = {
      {"１：サウンド = ＯＦＦ", "OFF"}, {"１：サウンド = ＯＮ", "ON"}, {"１：サウンド = ＯＦＦ", "OFF"}};
  EXPECT_EQ(SoundPasses({"1", "1"}), expected);
  EXPECT_EQ(R.SoundSetting, "OFF");
}

// A value from an edited settings file shows as it is, in full width, and
// stays; the file is written all the same.
TEST_F(Menu, AnEditedSoundSettingShowsInFullWidthAndStays) {
  R.SoundSetting = "On 1";
  const std::vector<SoundPass> expected = {{"１：サウンド = Ｏｎ　１", kNoFile}, {"１：サウンド = Ｏｎ　１", "On 1"}};
  EXPECT_EQ(SoundPasses({"1"}), expected);
  EXPECT_EQ(R.SoundSetting, "On 1");
}

TEST_F(Menu, TheScreenItemSavesAndShowsTheMenuAgain) {
  auto player = testing::AnswerDialogs({"2"});
  EXPECT_EQ(ShowMenu(), kFalse);
  EXPECT_EQ(player->shown.size(), 1u);
  // Saved after the switch: the flag, as the file writes a number, is 1.
  EXPECT_EQ(SettingsLine(29), "ON");
  EXPECT_EQ(SettingsLine(31), " 1");
  EXPECT_EQ(R.FullScreen, 1);
}

TEST_F(Menu, TheStageSelectTakesAWholeNumberOneToEight) {
  struct Case {
    const char* answer;
    int32_t stage;  // 0: asked again
  } cases[] = {
      {"3", 3}, {"3.0", 3}, {"1", 1}, {"8.5", 8}, {"2.5", 2}, {"3.", 3}, {"12", 0}, {"0", 0},
      {"9", 0}, {"8.6", 0}, {"1x", 0}, {"１", 0}, {"1e0", 0}, {"4 5", 0},
  };
  for (const Case& c : cases) {
    M.CurrentStage = 6;
    auto player = testing::AnswerDialogs({"3", c.answer});
    const int16_t closes = ShowMenu();
    const size_t selects = player->Count(kSelectCaption);
    if (c.stage != 0) {
      EXPECT_EQ(closes, kTrue) << c.answer;
      EXPECT_EQ(M.CurrentStage, c.stage) << c.answer;
      EXPECT_EQ(M.PracticeMode, kTrue) << c.answer;
      EXPECT_EQ(selects, 1u) << c.answer;
    } else {
      // Asked again; the script then cancels, back to the menu.
      EXPECT_EQ(closes, kFalse) << c.answer;
      EXPECT_EQ(M.CurrentStage, 6) << c.answer;
      EXPECT_EQ(M.PracticeMode, kFalse) << c.answer;
      EXPECT_EQ(selects, 2u) << c.answer;
    }
  }
}

TEST_F(Menu, CancelAtTheStageSelectGoesBackToTheMenu) {
  auto player = testing::AnswerDialogs({"3", "", "0"});
  OpenMenu();
  ASSERT_EQ(player->shown.size(), 3u);
  EXPECT_EQ(player->shown[0].caption, kMenuCaption);
  const testing::DialogShown& select = player->shown[1];
  EXPECT_EQ(select.text,
            "　　　Ｔａｒｎｅｌｌ　　;;１　犯人を確認せよ;２　犯人を狙撃せよ（１人）;３　燃料を補給せよ;"
            "４　人質を保護せよ;５　人質を移送せよ;６　犯人を狙撃せよ（３人）;７　主犯を狙撃せよ;"
            "８　救助艇にて帰還;");
  EXPECT_EQ(std::make_tuple(select.caption, select.kind, select.code), std::make_tuple(kSelectCaption, "INPUT", "?"));
  EXPECT_EQ(player->shown[2].caption, kMenuCaption);
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_TRUE(DeviceCalls().empty()) << "no stage started";
}

TEST_F(Menu, TheBestTimeViewShowsEveryTable) {
  // The headless clock's calendar starts on 2026-12-19.
  auto player = testing::AnswerDialogs({"4"});
  OpenMenu();
  ASSERT_EQ(player->shown.size(), 3u);
  const testing::DialogShown& view = player->shown[1];
  EXPECT_EQ(view.text,
            ";Tarnell1: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell2: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell3: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell4: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell5: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell6: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell7: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";Tarnell8: 12/19 KORBO  60.00;          12/19 KORBO  70.00;          12/19 KORBO  80.00;"
            ";  TOTAL : 12/19 KORBO 250.00;          12/19 KORBO 300.00;          12/19 KORBO 350.00;");
  EXPECT_EQ(std::make_tuple(view.caption, view.kind, view.code), std::make_tuple("ランキング", "Y", "F"));
}

TEST_F(Menu, TheBestTimeViewsTimeColumn) {
  struct Case {
    int32_t ms;
    const char* line;
  } cases[] = {
      {500, "Tarnell1: 12/19 A    .50"},
      {60000, "          12/19 B  60.00"},
      {250000, "          12/19 C 250.00"},
      {1234567, "Tarnell2: 12/19 D 234.57"},
  };
  const size_t entry[] = {0, 1, 2, 3};
  const size_t line[] = {1, 2, 3, 5};  // the text's lines, split at ";"
  for (size_t k = 0; k < 4; ++k) {
    R.BestTimes[entry[k]] = cases[k].ms;
    R.BestNames[entry[k]] = std::string(1, char('A' + k));
  }
  auto player = testing::AnswerDialogs({"4"});
  EXPECT_EQ(ShowMenu(), kFalse);
  ASSERT_EQ(player->shown.size(), 2u);
  std::vector<std::string> lines(1);
  for (char ch : player->shown[1].text) {
    if (ch == ';')
      lines.emplace_back();
    else
      lines.back() += ch;
  }
  ASSERT_EQ(lines.size(), 37u);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(lines[line[k]], cases[k].line) << cases[k].ms;
}

TEST_F(Menu, TheKeyHelpAndTheVersionBox) {
  auto player = testing::AnswerDialogs({"5", "6"});
  OpenMenu();
  ASSERT_EQ(player->shown.size(), 5u);
  const testing::DialogShown& help = player->shown[1];
  EXPECT_EQ(help.text,
            "　 　  キーの説明　　　　;;［ＳＰＡＣＥ］=　スタート又はミサイル;; ［↓］［２］　　=　上移動  ;;"
            " ［←］［１］　　=　左移動  ;; ［→］［３］　　=　右移動  ;;　　［Ｍ］　　=　メニュー;;"
            "　［ＥＳＣ］　=　終了　　;");
  EXPECT_EQ(std::make_tuple(help.caption, help.kind, help.code), std::make_tuple("操作方法", "Y", "F"));
  const testing::DialogShown& version = player->shown[3];
  EXPECT_EQ(version.text, "tarnell    ver. 1.02");
  EXPECT_EQ(std::make_tuple(version.caption, version.kind, version.code),
            std::make_tuple("バージョン情報", "Y", "!"));
  EXPECT_EQ(player->shown[2].caption, kMenuCaption);
  EXPECT_EQ(player->shown[4].caption, kMenuCaption);
}

// A stage picked in the menu starts at once, as a practice stage, before
// OpenMenu returns.
TEST_F(Menu, APickedStageStartsNestedAsPractice) {
  NewGame();
  testing::ConfirmBriefings(be);
  auto player = testing::AnswerDialogs({"3", "2"});
  OpenMenu();
  be.onPoll = nullptr;
  EXPECT_EQ(player->shown.size(), 2u);
  EXPECT_EQ(M.CurrentStage, 2);
  EXPECT_EQ(M.PracticeMode, kTrue);
  EXPECT_EQ(M.GoalX1, 580);
  EXPECT_EQ(M.StageTimerOn, kTrue);
  EXPECT_EQ(CountCalls({"PlaySound", 9, -1, 0}), 1u) << "stage 2's briefing was played";
  EXPECT_EQ(frmMAIN().Picture1.Top(), 601) << "no menu button in a practice briefing";
}

const DeviceCall kMenuSound{"PlaySound", 10, -1, 0};
const DeviceCall kStopMenuSound{"PlaySound", 10, 0, 0};

// The briefing's wait with a key or the stick held until the menu shows;
// the player then closes the menu and confirms.
TEST_F(Menu, MAndButtonTwoOpenItSilently) {
  platform::DIJOYSTATE& pad = testing::AttachStick(be);
  for (bool stick : {false, true}) {
    SCOPED_TRACE(stick ? "button 2" : "M");
    bool menuShown = false;
    testing::SetStick(pad, 0, 0, stick ? 2 : 0);
    if (!stick) be.Push({InputEvent::Kind::KeyDown, VK_M});
    SetDialogAnswerer([&](const std::string&, const std::string& caption, const std::string&, const std::string&) {
      EXPECT_EQ(caption, kMenuCaption);
      menuShown = true;
      if (stick) {
        testing::SetStick(pad, 0, 0, 1);
      } else {
        be.Push({InputEvent::Kind::KeyUp, VK_M});
        be.Push({InputEvent::Kind::KeyDown, VK_SPACE});
      }
      return std::string("0");
    });
    DeviceCalls().clear();
    M.PracticeMode = kFalse;
    int32_t count = -1;
    WaitConfirmOrMenu(count);
    if (!stick) be.Push({InputEvent::Kind::KeyUp, VK_SPACE});
    EXPECT_TRUE(menuShown);
    EXPECT_EQ(CountCalls(kMenuSound) + CountCalls(kStopMenuSound), 0u);
  }
}

// The menu button plays the menu sound, and stops it only once the
// practice start that it led to has returned.
TEST_F(Menu, TheMenuButtonPlaysTheMenuSoundAroundAPracticeStart) {
  FrmMain& f = frmMAIN();
  NewGame();
  f.Show();
  auto player = testing::AnswerDialogs({"3", "2"});
  InputEvent down{InputEvent::Kind::MouseDown};
  down.window = f.WindowId();
  down.x = 661 + 17;
  down.y = 446 + 17;
  down.button = 1;
  InputEvent up = down;
  up.kind = InputEvent::Kind::MouseUp;
  be.At(be.now + 20000, down);
  be.At(be.now + 20000, up);
  be.KeyDownAt(be.now + 40000, VK_SPACE);
  be.KeyUpAt(be.now + 40100, VK_SPACE);
  M.CurrentStage = 1;
  StartStage(0);

  ASSERT_EQ(player->shown.size(), 2u) << "the click opened the menu";
  ASSERT_EQ(M.CurrentStage, 2);
  const std::vector<DeviceCall>& calls = DeviceCalls();
  auto at = [&](const DeviceCall& c, size_t nth) {
    size_t seen = 0;
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == c && seen++ == nth) return i;
    ADD_FAILURE() << c << " #" << nth << " not made";
    return calls.size();
  };
  const DeviceCall jingle{"PlaySound", 9, -1, 0};
  const DeviceCall engine{"PlaySound", 1, -1, -1};
  const DeviceCall effect2{"StartEffect", 2, 0, 0};
  EXPECT_EQ(CountCalls(kMenuSound), 1u);
  EXPECT_EQ(CountCalls(kStopMenuSound), 1u);
  EXPECT_LT(at(jingle, 0), at(kMenuSound, 0));
  EXPECT_LT(at(kMenuSound, 0), at(jingle, 1)) << "the sound starts before the practice briefing";
  // The nested start ends with the engine and effect 2; the outer start's engine comes after the stop.
  EXPECT_LT(at(effect2, 0), at(kStopMenuSound, 0));
  EXPECT_LT(at(engine, 0), at(kStopMenuSound, 0));
  EXPECT_LT(at(kStopMenuSound, 0), at(engine, 1));
}

// What the real-window menu test does: from the place every game starts at,
// (50, 50), a practice stage 2 picked in the menu clears with one missile
// fired while hovering straight below, at 317 to 326, and its time enters
// stage 2's table.
TEST_F(Menu, APracticeStageTwoClearsFromTheStartPlace) {
  NewGame();
  ASSERT_EQ(std::make_pair(M.HeliX, M.HeliY), std::make_pair(50, 50));
  // M in stage 1's briefing; every later screen is confirmed.
  testing::ConfirmBriefings(be);
  bool mHeld = false;
  be.onPoll = [&, confirm = be.onPoll] {
    const bool shown = frmMAIN().Picture4.Visible() && frmMAIN().Picture4.Top() < 600;
    if (M.CurrentStage == 1 && shown) {
      if (!mHeld) be.Push({InputEvent::Kind::KeyDown, VK_M});
      mHeld = true;
      return;
    }
    if (mHeld) be.Push({InputEvent::Kind::KeyUp, VK_M});
    mHeld = false;
    confirm();
  };
  auto player = testing::AnswerDialogs({"3", "2"});
  M.CurrentStage = 1;
  StartStage(0);
  ASSERT_EQ(M.CurrentStage, 2);
  ASSERT_EQ(M.PracticeMode, kTrue);
  testing::Keys keys(be);
  int fired = 0;
  StepOutcome o = StepOutcome::Continue;
  for (int step = 0; step < 5000 && o == StepOutcome::Continue; ++step) {
    std::set<int> k = testing::PilotKeys(50, 321, 1.0);
    const bool inBand = M.HeliY >= 317 && M.HeliY <= 326;
    if (fired == 1 || (fired == 0 && inBand && M.MissileReady == kTrue)) {
      k.insert(VK_SPACE);  // held in two steps in a row: one launch
      ++fired;
    }
    keys.Hold(k);
    o = PlayLoopStep();
  }
  keys.Hold({});
  be.onPoll = nullptr;
  ASSERT_EQ(o, StepOutcome::NewGame) << "failed with " << int(M.FailCause) << " at " << M.HeliX << "," << M.HeliY;
  EXPECT_EQ(M.MissileCount, 17) << "one missile";
  EXPECT_EQ(M.PracticeMode, kFalse);
  EXPECT_EQ(M.CurrentStage, 1) << "a practice stage goes back to stage 1";
  EXPECT_LT(R.BestTimes[3], 60000);
  EXPECT_EQ(R.BestTimes[4], 60000);
  EXPECT_EQ(R.BestNames[3], "KORBO");
  EXPECT_EQ(R.BestTimes[0], 60000) << "stage 1's table is untouched";
}

}  // namespace
}  // namespace tarnell
