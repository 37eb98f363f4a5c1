#include "game/goals.h"

#include <string>

#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/boats.h"
#include "game/flight.h"
#include "game/results.h"
#include "game/screen_layout.h"
#include "game/stages.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "records/best_times.h"
#include "render/small_font.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

namespace {

double MissileCentre() { return M.MissileY + S.Sprites[4]->Height() / 2.0; }

// The common end of a cleared stage, after its own sounds and time entry.
// Returns -1 after a practice stage and after stage 8, else 0 with the next
// stage briefed and its clock running.
int16_t StageClearTail(bool landing) {
  FrmMain& f = frmMAIN();
  RepaintPlayArea();
  if (landing) M.GoalReached = kFalse;

  if (M.PracticeMode != 0) {
    ShowPracticeResult();
    M.PracticeMode = kFalse;
    M.CurrentStage = 1;
    return -1;
  }
  M.TotalTime += M.StageTimes[size_t(M.CurrentStage)];
  if (landing && M.CurrentStage == 8) {
    PlayEnding();
    ShowStageCleared();
    f.Picture4.SetVisible(false);
    DoEvents();
    ShowAllClearTimes();
    return -1;
  }
  ShowStageCleared();
  ++M.CurrentStage;
  StartStage(0);
  if (landing) AutoClimb(15);
  return 0;
}

void RecordStageTime() { RecordBestTime(M.StageTimes[size_t(M.CurrentStage)], kFalse); }

// Stage 3's resupply after the landing: the counter counts up to the 15 on
// board (not on to 18), so it shows what the helicopter carries.
void ResupplyStage3() {
  if (M.CurrentStage != 3 || M.MissileCount >= 15) return;
  for (int32_t n = M.MissileCount; n <= 15; ++n) {
    DrawSmallText(frmMAIN().Picture2, "M=" + std::to_string(n));
    PlaySound(8, -1, 0);
    Sleep(100);
  }
  M.MissileCount = 15;
  PlaySound(8, 0, 0);
}

}  // namespace

int16_t HitTargetStage2() {
  const double m = MissileCentre();
  if (!(M.GoalY1 <= m && m < M.GoalY2)) return 0;
  RecordStageTime();
  PictureBox& target = *S.Sprites[5];
  SetSoundPan(2, target.Left());
  Park(target);
  DoEvents();
  PlaySound(2, -1, 0);
  Sleep(300);
  PlaySound(6, -1, 0);
  Sleep(1000);
  const int16_t result = StageClearTail(false);
  PlaySound(2, 0, 0);
  PlaySound(6, 0, 0);
  return result;
}

int16_t HitTargetsStage6() {
  PlaySound(2, 0, 0);
  PlaySound(6, 0, 0);
  const double m = MissileCentre();
  // Both ends count here, unlike stages 2 and 7.
  if (!(M.GoalY1 <= m && m <= M.GoalY2)) return 0;
  PictureBox& target = *S.Sprites[5];
  SetSoundPan(2, target.Left());
  PlaySound(2, -1, 0);
  // Decided before the target moves on, so a hit at place 1 or 2 never clears.
  const bool clears = M.GoalX1 == 720 && M.HeliX > M.GoalX2;

  target.SetVisible(false);
  if (target.Top() == 290) {
    M.GoalY1 = 362;
    M.GoalY2 = 377;
  }
  if (target.Top() == 362) {
    M.GoalY1 = 365;
    M.GoalY2 = 380;
    M.GoalX1 = 720;
  }
  target.Move(M.GoalX1 + 10, M.GoalY1);
  target.SetVisible(true);
  DoEvents();
  if (!clears) return 0;

  RecordStageTime();
  PlaySound(6, -1, 0);
  Sleep(1000);
  Park(target);
  DoEvents();
  const int16_t result = StageClearTail(false);
  PlaySound(2, 0, 0);
  PlaySound(6, 0, 0);
  return result;
}

int16_t HitEnemyStage7() {
  PlaySound(2, 0, 0);
  PlaySound(6, 0, 0);
  const double m = MissileCentre();
  if (!(M.GoalY1 <= m && m < M.GoalY2)) return 0;
  const bool clears = M.EnemyHitPoints < 1;
  --M.EnemyHitPoints;
  SetSoundPan(2, frmMAIN().TekiMen.Left());
  PlaySound(2, -1, 0);
  if (!clears) return 0;

  PlaySound(6, -1, 0);
  RecordStageTime();
  Sleep(1000);
  const int16_t result = StageClearTail(false);
  PlaySound(2, 0, 0);
  PlaySound(6, 0, 0);
  return result;
}

int16_t CheckGoalLanding() {
  M.GoalReached = kFalse;
  int16_t result = 0;
  const int32_t bottom = M.HeliY + M.HeliHeight;
  if (M.GoalY1 - 2 <= bottom && bottom <= M.GoalY1 + 2) {
    const double c = M.HeliX + M.HeliWidth / 2.0;
    bool tooFast = false;
    for (int32_t x = M.GoalX1; x <= M.GoalX2 && !tooFast; ++x) {
      if (c != x) continue;
      if (M.VelX <= -1.5 || M.VelY >= 2.5 || M.VelX >= 1.5) {
        M.FailCause = kFailTooFast;
        tooFast = true;
      } else if (M.CurrentStage == 4) {
        // The hostage's rooftop asks for a gentler touch; a rougher one is neither goal nor crash.
        if (-1 < M.VelX && M.VelX < 1 && -1 < M.VelY && M.VelY < 1) M.GoalReached = kTrue;
      } else {
        M.GoalReached = kTrue;
      }
    }
    if (M.GoalReached == kTrue) {
      SetSoundPan(12, M.HeliX);
      PlaySound(12, -1, 0);
      PlaySound(6, -1, 0);
      RecordStageTime();
      ResupplyStage3();
      result = StageClearTail(true);
    }
  }
  PlaySound(6, 0, 0);
  PlaySound(12, 0, 0);
  return result;
}

}  // namespace tarnell
