#include "records/menu.h"

#include <string>

#include "devices/display.h"
#include "devices/sound.h"
#include "dialog/dialog.h"
#include "game/stages.h"
#include "game/state.h"
#include "platform/system.h"
#include "platform/text.h"
#include "records/records_state.h"
#include "records/settings.h"

namespace tarnell {

using namespace platform;

namespace {

std::string MenuText() {
  std::string text = "１：サウンド = " + ToFullWidth(R.SoundSetting);
  text += ";２：";
  text += R.FullScreen == 0 ? "フルスクリーンへ;" : "ノーマルへ;";
  text += "３：セレクト;";
  text += "４：ランキング;";
  text += "５：操作方法;";
  text += "６：バージョン;";
  text += "------------;";
  text += "０：メニューの終了";
  return text;
}

void ToggleSound() {
  // A value from an edited settings file is neither: it stays as it is.
  if (R.SoundSetting == "ON")
    R.SoundSetting = "OFF";
  else if (R.SoundSetting == "OFF")
    R.SoundSetting = "ON";
}

// The stage number of an answer to the stage select, or 0 when it names none:
// it must start with a digit 1 to 8 and be a number as a whole, rounded.
int32_t ChosenStage(const std::string& answer) {
  if (answer.empty() || answer[0] < '1' || answer[0] > '8') return 0;
  size_t length = 0;
  const auto value = ReadRoundedNumber(answer, length);
  if (!value || length != answer.size() || *value < 1 || *value > 8) return 0;
  return int32_t(*value);
}

// True when a stage was chosen; cancel goes back to the menu.
bool SelectStage() {
  const std::string text =
      "　　　Ｔａｒｎｅｌｌ　　;;"
      "１　犯人を確認せよ;"
      "２　犯人を狙撃せよ（１人）;"
      "３　燃料を補給せよ;"
      "４　人質を保護せよ;"
      "５　人質を移送せよ;"
      "６　犯人を狙撃せよ（３人）;"
      "７　主犯を狙撃せよ;"
      "８　救助艇にて帰還;";
  for (;;) {
    const std::string answer = ShowDialog(text, "Ｔａｒｎｅｌｌナンバー(１ ～ ８)の選択", "INPUT", "?");
    if (answer.empty()) return false;
    if (const int32_t stage = ChosenStage(answer)) {
      M.CurrentStage = stage;
      M.PracticeMode = kTrue;
      return true;
    }
  }
}

void ShowBestTimes() {
  std::string text;
  for (int i = 0; i < kBestEntries; ++i) {
    if (i % 3 == 0)
      text += i == 24 ? ";  TOTAL : " : ";Tarnell" + std::to_string(i / 3 + 1) + ": ";
    else
      text += "          ";
    text += R.BestDates[size_t(i)] + " " + R.BestNames[size_t(i)] + " " + TimeText(R.BestTimes[size_t(i)], false) + ";";
  }
  ShowDialog(text, "ランキング", "Y", "F");
}

void ShowKeyHelp() {
  const std::string text =
      "　 　  キーの説明　　　　;;"
      "［ＳＰＡＣＥ］=　スタート又はミサイル;;"
      " ［↓］［２］　　=　上移動  ;;"
      " ［←］［１］　　=　左移動  ;;"
      " ［→］［３］　　=　右移動  ;;"
      "　　［Ｍ］　　=　メニュー;;"
      "　［ＥＳＣ］　=　終了　　;";
  ShowDialog(text, "操作方法", "Y", "F");
}

void ShowVersion() {
  // The version is the project's, from the build.
  const int minor = TARNELL_VERSION_MINOR;
  const std::string text = std::string("tarnell ") + "   ver. " + std::to_string(TARNELL_VERSION_MAJOR) + "." +
                           (minor < 10 ? "0" : "") + std::to_string(minor);
  ShowDialog(text, "バージョン情報", "Y", "!");
}

}  // namespace

int16_t ShowMenu() {
  M.PracticeMode = kFalse;
  const std::string answer = ShowDialog(MenuText(), "メニュー", "INPUT", "?");
  // "?" is OK on the box as it opened.
  if (answer == "0" || answer.empty() || answer == "?") return kTrue;
  if (answer == "1") {
    ToggleSound();
    SaveSettings();
    Sleep(50);
  } else if (answer == "2") {
    ToggleFullScreen();
    SaveSettings();
  } else if (answer == "3") {
    if (SelectStage()) return kTrue;
  } else if (answer == "4") {
    ShowBestTimes();
  } else if (answer == "5") {
    ShowKeyHelp();
  } else if (answer == "6") {
    ShowVersion();
  }
  return kFalse;
}

void OpenMenu() {
  while (ShowMenu() != kTrue) {
  }
  if (M.PracticeMode == kTrue) StartStage(-1);
}

void MenuButtonClick() {
  PlaySound(10, -1, 0);
  OpenMenu();
  PlaySound(10, 0, 0);
}

}  // namespace tarnell
