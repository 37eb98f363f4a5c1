#include "game/stages.h"

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/boats.h"
#include "game/flight.h"
#include "game/flight_input.h"
#include "game/results.h"
#include "game/screen_layout.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "platform/text.h"
#include "records/records_state.h"
#include "render/message.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

namespace {

// The briefings as the game stores them: half-width katakana, ASCII blanks
// and signs; a leading "$", "&" or "/" picks the colour.
struct BriefingLine {
  int32_t stage;
  int line;
  const char* text;
};

constexpr BriefingLine kBriefings[] = {
    {1, 0, "&       TARNELL 1"},
    {1, 2, "$ﾊﾝﾆﾝｶﾞ ｺｳｿｳﾋﾞﾙﾆ ｼﾝﾆｭｳｼﾀ"},
    {1, 4, "  ｼｷｭｳ ｾﾝﾀｰﾋﾞﾙｵｸｼﾞｮｳｶﾗ"},
    {1, 6, "        ｶｸﾆﾝｾﾖ  "},
    {2, 0, "&       TARNELL 2"},
    {2, 2, "/     ｿｹﾞｷｷｮｶ ｶﾞ ｵﾘﾀ"},
    {2, 4, "     ｼｷｭｳ 19ｶｲﾆ ｲﾙ"},
    {2, 6, "     ﾊﾝﾆﾝｦ ｿｹﾞｷ ｾﾖ"},
    {3, 0, "&       TARNELL 3"},
    // Line 1 of stage 3 depends on the missiles left: see StageStep.
    {3, 3, "        ﾌｿｸｼﾃｲﾙ"},
    {3, 5, "     ﾎﾝﾌﾞ ｵｸｼﾞｮｳ ﾆﾃ"},
    {3, 7, "        ﾎｷｭｳｾﾖ!"},
    {4, 0, "&       TARNELL 4"},
    {4, 1, "/    ｺｳｿｳﾋﾞﾙﾉ ｵｸｼﾞｮｳﾆ"},
    {4, 3, "ﾋﾄｼﾞﾁｶﾞ ﾉｶﾞﾚﾀ ﾄﾉ ｼﾞｮｳﾎｳ"},
    {4, 5, "     ｵｸｼﾞｮｳﾃﾞ ﾀｲｷｼ"},
    {4, 7, "     ﾋﾄｼﾞﾁｦ ﾎｺﾞ ｾﾖ"},
    {5, 0, "&       TARNELL 5"},
    {5, 1, "/    ｼﾀﾃﾞ ｷｭｳｼﾞｮﾃｲｶﾞ"},
    {5, 3, "       ﾀｲｷ ｼﾃｲﾙ"},
    {5, 5, "     ﾎｺﾞｼﾀ ﾋﾄｼﾞﾁ ｦ"},
    {5, 7, "  ｷｭｳｼﾞｮﾃｲ ﾏﾃﾞ ｲｿｳ ｾﾖ"},
    {6, 0, "&       TARNELL 6"},
    {6, 1, "/    ﾊﾝﾆﾝﾊ ﾌｸｽｳ ｲﾙ ﾄﾉ "},
    {6, 3, "      ｼﾞｮｳﾎｳｶﾞ ﾊｲｯﾀ"},
    {6, 5, "    ｽｶﾞﾀ ｦ ﾐｾﾀ ﾊﾝﾆﾝｦ"},
    {6, 7, "      ｿｹﾞｷ ｾﾖ(3ﾆﾝ)"},
    {7, 0, "&       TARNELL 7"},
    {7, 1, "&    ﾀｲｸｳﾍｲｷｦ ﾓｯﾀ"},
    {7, 3, "  ｼｭﾊﾝｶﾞ ｵｸｼﾞｮｳﾆ ｱﾗﾜﾚﾀ"},
    {7, 4, " "},
    {7, 5, "    ﾃｷﾉ ｺｳｹﾞｷｦ ｻｹ"},
    {7, 7, "       ｵｳｾﾝ ｼﾃｸﾚ"},
    {8, 0, "&       TARNELL 8"},
    {8, 2, "       ﾆﾝﾑｶﾝﾘｮｳ"},
    {8, 4, "    ｷｭｳｼﾞｮﾃｲﾆ ﾁｬｸﾘｸｼ"},
    {8, 6, "       ﾎｳｺｸ ｼﾃｸﾚ"},
};

constexpr const char* kStage3FuelOnly = "/        ﾈﾝﾘｮｳ ｶﾞ";
constexpr const char* kStage3FuelAndAmmo = "/    ﾈﾝﾘｮｳ ﾄ ﾀﾞﾝﾔｸ ｶﾞ";

PictureBox& GoalMarker() { return *S.Sprites[9]; }
PictureBox& RescueBoat() { return *S.Sprites[8]; }
PictureBox& Target() { return *S.Sprites[5]; }

void SetGoal(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int16_t weapon) {
  M.GoalX1 = x1;
  M.GoalX2 = x2;
  M.GoalY1 = y1;
  M.GoalY2 = y2;
  M.WeaponEnabled = weapon;
}

// The briefing, the goal zone and weapon, and the stage's objects in their places.
void StageStep(MessageLines& lines) {
  FrmMain& f = frmMAIN();
  FillBriefing(lines);
  switch (M.CurrentStage) {
    case 1:
      SetGoal(303, 365, 274, 0, kFalse);
      GoalMarker().Move(310, 222);
      break;
    case 2:
      SetGoal(580, 0, 330, 343, kTrue);
      Target().Move(M.GoalX1 + 10, M.GoalY1);
      Target().SetVisible(true);
      break;
    case 3:
      SetGoal(116, 163, 351, 0, kFalse);
      GoalMarker().Move(110, 310);
      break;
    case 4:
      SetGoal(600, 610, 85, 0, kFalse);
      GoalMarker().Move(570, 60);
      S.Sprites[6]->Move(600, 99);
      S.Sprites[6]->SetVisible(true);
      // The ladder shows where it was parked; the play loop hangs it under the helicopter.
      S.Sprites[7]->SetVisible(true);
      break;
    case 5:
      SetGoal(230, 275, 525, 0, kFalse);
      break;
    case 6:
      SetGoal(580, 600, 290, 305, kTrue);
      RescueBoat().Move(210, 504);
      RescueBoat().SetVisible(true);
      Target().Move(M.GoalX1 + 10, M.GoalY1);
      Target().SetVisible(true);
      break;
    case 7:
      SetGoal(740, 0, 93, 109, kTrue);
      f.TekiMen.Move(740, 95);
      f.TekiMen.SetVisible(true);
      break;
    case 8:
      SetGoal(230, 275, 525, 0, kFalse);
      RescueBoat().Move(210, 504);
      RescueBoat().SetVisible(true);
      break;
    default:
      break;
  }
}

// Two beeps: the marker shows, hides, shows and hides at 300 ms steps.
void BlinkGoalMarker() {
  for (int i = 0; i <= 3; ++i) {
    PlaySound(8, 0, 0);
    if (GoalMarker().Visible()) {
      GoalMarker().SetVisible(false);
    } else {
      GoalMarker().SetVisible(true);
      PlaySound(8, -1, 0);
    }
    DoEvents();
    Sleep(300);
  }
  PlaySound(8, 0, 0);
  GoalMarker().Move(0, kParkedY);
  DoEvents();
}

}  // namespace

void FillBriefing(MessageLines& lines) {
  const int32_t stage = M.CurrentStage;
  for (const BriefingLine& b : kBriefings)
    if (b.stage == stage) lines[size_t(b.line)] = b.text;
  if (stage == 3) lines[1] = M.MissileCount >= 15 ? kStage3FuelOnly : kStage3FuelAndAmmo;

  const size_t best = size_t(3 * stage - 3);
  lines[9] = std::string("   /ﾍﾞｽﾄ&:/") + TimeText(R.BestTimes[best], false) + " " + R.BestNames[best];
}

void StartStage(int16_t fromMenu) {
  FrmMain& f = frmMAIN();
  MessageLines lines;

  PlaySound(1, 0, 0);
  for (int32_t n = 0; n <= 3; ++n) StopEffect(n);
  M.PrevControlFlags = 0;
  M.VelY = 0;
  M.VelX = 0;
  for (int32_t i = S.FirstSprite + 1; i <= S.LastSprite; ++i) {
    S.Sprites[size_t(i)]->SetVisible(false);
    S.Sprites[size_t(i)]->SetTop(kParkedY);
    S.Sprites[size_t(i)]->SetLeft(0);
  }
  f.TekiMen.SetVisible(false);
  f.TekiTama.SetVisible(false);
  f.TekiMen.Move(0, kParkedY);
  f.TekiTama.Move(0, kParkedY);
  DoEvents();

  StageStep(lines);

  // The briefing.
  RepaintPlayArea();
  CentreMessageWindow();
  if (fromMenu == 0) {
    f.Picture1.Move(RoundHalfEven(double(f.Picture4.Left()) + f.Picture4.Width() - f.Picture1.Width() - 18),
                    RoundHalfEven(double(f.Picture4.Top()) + f.Picture4.Height() - f.Picture1.Height() - 8));
  } else {
    // A practice briefing offers no menu: the button waits out of sight.
    Park(f.Picture1);
  }
  f.Picture1.SetVisible(true);
  DoEvents();
  PlaySound(9, -1, 0);
  int32_t delay = 25;
  DrawMessage(lines, kTrue, delay);

  // The wait.
  int32_t forever = -1;
  // Only the practice start itself waits plainly and leaves the window up for
  // its caller. A normal start that finds PracticeMode set had a practice
  // start run from one of its pumps above (a click on the menu button): it
  // goes on as after a stage picked in its wait, so the window and the
  // button do not stay over the play area for the whole practice stage.
  if (M.PracticeMode != 0 && fromMenu != 0) {
    WaitConfirm(forever);
  } else {
    WaitConfirmOrMenu(forever);
    Park(f.Picture4);
    Park(f.Picture1);
    DoEvents();
    Sleep(300);
    // A stage picked in the menu has been set up by now: read it again.
    if (M.CurrentStage == 1 || M.CurrentStage == 3 || M.CurrentStage == 4) BlinkGoalMarker();
  }

  PlaySound(9, 0, 0);
  if (M.CurrentStage == 2 || M.CurrentStage == 6 || M.CurrentStage == 7) M.MissileReady = kTrue;
  if (fromMenu == 0) {
    if (M.CurrentStage == 5) RaiseRescueBoat();
    if (M.CurrentStage == 7) {
      RaiseRescueBoat();
      AutoClimb(15);
    }
  }
  PlaySound(1, -1, -1);

  // The stage clock runs from here.
  M.StageTimerOn = kTrue;
  RepaintPlayArea();
  StartEffect(2);
  M.StageStartTick = GetTickCount();
}

}  // namespace tarnell
