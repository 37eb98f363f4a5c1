/*
 * Runs the program from start-up through an endless series of games. StartUp must come first,
 * since it loads the form, layout and sprites that the rest draws on. StartGame then resets the
 * state and briefs stage 1, and PlayLoopStep is repeated until its outcome is no longer Continue.
 * Steps share their state through M and S: a nonzero M.FailCause becomes PlayEnded, and a -1 from
 * the missile or landing routine becomes NewGame.
 */
#include "game/main_flow.h"

#include "devices/display.h"
#include "devices/joystick.h"
#include "devices/sound.h"
#include "dialog/dialog.h"
#include "forms/frm_main.h"
#include "game/collisions.h"
#include "game/failure.h"
#include "game/flight.h"
#include "game/flight_input.h"
#include "game/goals.h"
#include "game/projectiles.h"
#include "game/screen_layout.h"
#include "game/stages.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "platform/text.h"
#include "records/menu.h"
#include "records/records_state.h"
#include "records/settings.h"
#include "render/small_font.h"
#include "render/sprites.h"
#include "render/title_fade.h"

namespace tarnell {

using namespace platform;

void FillBuiltInBestTimes() {
  const std::string today = TodayMonthDay();
  // Each stage: 60, 70 and 80 s; the total: 250, 300 and 350 s.
  for (size_t i = 0; i < size_t(kBestEntries); ++i) {
    // Index 3 * stage - 3 holds a stage's best entry, as FillBriefing reads it. For example, i = 4
    // gives k = 1, stage 2's second entry at 70000 ms; the totals begin at 24.
    const int32_t k = int32_t(i % 3);
    R.BestDates[i] = today;
    R.BestTimes[i] = i < 24 ? 60000 + k * 10000 : 250000 + k * 50000;
    R.BestNames[i] = "KORBO";
  }
}

// Asks again until the trimmed answer has at most 8 characters, offering the stored name each
// time.
void EnterPlayerName() {
  std::string answer;
  for (;;) {
    answer = Trim(ShowDialog("まずは、君の名前を英字８文字以内で入力してくれ", "エントリー", "INPUT", R.PlayerName));
    if (CharacterCount(answer) <= 8) break;
    ShowDialog("名前が長すぎる", "注意", "Y", "!");
  }
  answer = ToHalfWidth(UpperCase(answer));
  // An empty answer (a cancelled box) keeps the name as it was.
  if (!answer.empty()) R.PlayerName = answer;
}

void StartUp() {
  if (PrevInstance()) EndProgram(0);
  FrmMain& f = LoadFrmMain();
  f.Load(ProgramFolder() + "/");
  f.CloseRequested = [] { QuitGame(); };
  f.Picture1.Click = [] { MenuButtonClick(); };
  SetQuitHandler([] { QuitGame(); });  // a signal or a logout ends the game as ESC does

  M.JoystickInDialogs = kFalse;
  R.FullScreen = 0;
  R.SoundSetting = "ON";

  M.AppDir = ProgramFolder();
  if (M.AppDir.empty() || M.AppDir.back() != '/') M.AppDir += "/";
  M.SettingsPath = M.AppDir + "Tarnell.ini";

  SetupScreen();
  // Filled before the settings are looked for, so that a first run without a settings file also
  // has times to show in its briefings.
  FillBuiltInBestTimes();
  M.PracticeMode = kFalse;

  int firstRun;
  if (FileExists(M.SettingsPath)) {
    firstRun = -1;
    LoadSettings();
  } else {
    firstRun = 1;
    R.PlayerName = "KORBO";
  }

  EnterPlayerName();
  if (firstRun == 1)
    ShowDialog(";操作方法は指令が表示されたら[Ｍ]キーを押してコントロールを選択してくれ！", "説明", "Y", "F");

  LoadSoundBuffers();
  InitSprites();

  RepaintPlayArea();

  if (R.FullScreen == 1) {
    R.FullScreen = 0;
    ToggleFullScreen();
  }
  f.Show();
  PlayTitleFade();
  M.JoystickInDialogs = kTrue;
  DoEvents();
}

void NewGame() {
  FrmMain& f = frmMAIN();
  M.PrevControlFlags = 0;
  M.VelX = 0;
  M.VelY = 0;

  M.CurrentStage = 1;
  M.TotalTime = 0;
  M.EnemyHitPoints = 3;
  M.FailCause = kFailNone;
  M.MissileCount = 18;
  M.StageStartTick = 0;
  M.TimeRedrawCount = 0;
  M.StageTimes.fill(0);

  // The collision colours are read from picP itself, so it must already show the plain scene here.
  // StartUp, EndOfPlay and the cleared-stage tail repaint it beforehand.
  M.ObstacleColors[0] = ColorText(GetPixel(f.picP.hDC(), 400, 300));
  M.ObstacleColors[1] = ColorText(GetPixel(f.picP.hDC(), 600, 200));
  M.PadColor = ColorText(GetPixel(f.picP.hDC(), 600, 110));

  S.PlayerSpriteIndex = 0;
  M.Landed = kFalse;
  M.HeliX = 50;
  M.HeliY = 50;
  S.Sprites[size_t(S.FirstSprite)]->Move(50, 50);
  S.Sprites[size_t(S.FirstSprite)]->SetVisible(true);
  for (int i = S.FirstSprite + 1; i <= S.LastSprite; ++i) {
    S.Sprites[size_t(i)]->SetVisible(false);
    S.Sprites[size_t(i)]->SetTop(kParkedY);
    S.Sprites[size_t(i)]->SetLeft(0);
  }
  f.Picture4.Move(0, kParkedY);
  f.Picture4.SetVisible(false);
}

void StartGame() {
  FrmMain& f = frmMAIN();
  f.picP.Refresh();
  NewGame();
  // Returns only after the briefing has been confirmed and the stage clock started.
  StartStage(0);
  DrawSmallText(f.Picture2, "M=" + std::to_string(M.MissileCount));
  M.missileTravel = 0;
  M.bulletX = 720;
  SetCursorPos(800, 600);
}

// TotalTime holds cleared stages only, so the running stage is added for display: 60000 ms cleared
// and 12000 ms running show a total of 72000 ms. Practice shows the stage time alone.
std::string TimeDisplayText() {
  const int32_t stage = M.StageTimes[size_t(M.CurrentStage)];
  const std::string field = TimeText(stage, true);
  if (M.PracticeMode != 0) return field;
  return field + "/" + TimeText(M.TotalTime + stage, true);
}

StepOutcome PlayLoopStep() {
  FrmMain& f = frmMAIN();
  SetSoundFrequency(1, M.HeliY);

  if (M.StageTimerOn == kTrue) {
    // Unsigned difference: the stage time stays right when the 32-bit tick count wraps.
    M.StageTimes[size_t(M.CurrentStage)] = static_cast<int32_t>(GetTickCount() - M.StageStartTick);
    // The limit of 150 s is tested only with the redraw, on every third timed step, so it can be
    // noticed two steps late.
    if (++M.TimeRedrawCount > 2) {
      M.TimeRedrawCount = 0;
      if (M.StageTimes[size_t(M.CurrentStage)] > 150000) {
        M.StageTimes[size_t(M.CurrentStage)] = 0;
        M.FailCause = kFailTimeOver;
      }
      DrawSmallText(f.picTim, TimeDisplayText());
    }
  }
  // In the step whose clock ran out, no goal may clear the stage: it would
  // enter a time of 0 ms. Play ends as time over at this step's failure test.
  const bool timeRanOut = M.FailCause == kFailTimeOver;

  const uint8_t flags = ReadFlightInput();

  if (M.Landed == kTrue) {
    M.VelX = 0;
    M.VelY = 0;
    M.MissileReady = kFalse;
    // Only climb on its own lifts off; climb with left gives 2 + 8 = 10 and the helicopter stays
    // down.
    if (flags == kClimb) {
      M.Landed = kFalse;
      AutoClimb(15);
      M.MissileReady = kTrue;
    }
  } else {
    StepHelicopter(flags);
    S.Sprites[0]->Move(M.HeliX, M.HeliY);
    SetSoundPan(1, M.HeliX);
    // While Sprites[6] shows, as from the start of stage 4, the ladder follows the helicopter's
    // bottom centre.
    if (S.Sprites[6]->Visible()) S.Sprites[7]->Move(M.HeliX + M.HeliWidth / 2, M.HeliY + M.HeliHeight);
    DoEvents();
  }

  if (M.CurrentStage == 7 && f.TekiTama.Visible()) StepEnemyBullet();

  ++M.reloadSteps;

  if (S.Sprites[4]->Visible() && M.WeaponEnabled == kTrue) {
    if (!timeRanOut && StepMissile() == -1) return StepOutcome::NewGame;
  } else {
    // The count also advances while a missile flies, so those steps shorten the wait that is left
    // afterwards.
    if (M.reloadSteps > 70) {
      M.MissileReady = kTrue;
      M.reloadSteps = 0;
    }
    if (!timeRanOut && CheckGoalLanding() == -1) return StepOutcome::NewGame;
    // Leaves before the collision test, so a landing that was too fast keeps its own cause.
    if (M.FailCause != 0) return StepOutcome::PlayEnded;
  }

  if (M.Landed == kFalse) {
    const uint8_t hit = CheckCollisions();
    if (hit != 0) M.FailCause = hit;
  }
  if (M.FailCause != 0) return StepOutcome::PlayEnded;

  // Gravity for the next step; a landed helicopter has it cleared before it can move.
  M.VelY = M.VelY + 0.1;
  Sleep(8);
  return StepOutcome::Continue;
}

void EndOfPlay() {
  FrmMain& f = frmMAIN();
  M.StageTimerOn = kFalse;
  ShowStageFailed();
  const std::string answer = ShowDialog("　もう一度　？", "", "YN", "?");
  if (answer != "1") QuitGame();
  // StartGame refreshes picP and NewGame samples it, so the scene must be restored before
  // returning.
  BitBlt(f.picP.hDC(), 0, 0, 800, 600, f.picBack.hDC(), 0, 0, SRCCOPY);
}

void GameCycle() {
  for (;;) {
    StartGame();
    StepOutcome outcome;
    do outcome = PlayLoopStep();
    while (outcome == StepOutcome::Continue);
    // NewGame skips the failure screen and the retry question and goes straight back to stage 1.
    if (outcome == StepOutcome::PlayEnded) EndOfPlay();
  }
}

void Main() {
  StartUp();
  GameCycle();
}

}  // namespace tarnell
