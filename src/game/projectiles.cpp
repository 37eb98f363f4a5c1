#include "game/projectiles.h"

#include "forms/frm_main.h"
#include "game/goals.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/gdi.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

namespace {

// Both explosion frames at one place: the first, a pause, then the second over it.
void ShowExplosionAt(int32_t x, int32_t y) {
  PictureBox& e1 = *S.Sprites[2];
  PictureBox& e2 = *S.Sprites[3];
  e1.Move(x, y);
  e1.SetVisible(true);
  DoEvents();
  Sleep(50);
  e2.Move(x, y);
  e2.SetVisible(true);
  DoEvents();
}

void HideExplosion() {
  Park(*S.Sprites[2]);
  Park(*S.Sprites[3]);
  DoEvents();
}

}  // namespace

int16_t StepMissile() {
  PictureBox& missile = *S.Sprites[4];
  if (missile.Left() >= 800) {
    Park(missile);
    M.missileTravel = 0;
    if (S.Sprites[0]->Left() < 600) M.MissileReady = kTrue;
  } else {
    missile.Move(M.MissileX + M.missileTravel, M.MissileY);
  }
  DoEvents();

  M.missileTravel += 4;

  const double m = M.MissileY + missile.Height() / 2.0;
  if (M.MissileY <= 100) {
    // A high shot meets only the stage-7 enemy; elsewhere it flies off the right edge.
    if (M.CurrentStage == 7 && m > M.GoalY1 && missile.Left() + missile.Width() >= M.GoalX1) {
      Park(missile);
      ShowExplosionAt(M.MissileX + M.missileTravel, M.MissileY);
      M.missileTravel = 0;
      M.MissileReady = kTrue;
      if (HitEnemyStage7() == -1) return -1;
      HideExplosion();
    }
  } else if (missile.Left() >= 560) {
    // A low shot explodes at the building line.
    Park(missile);
    M.missileTravel += 15;
    ShowExplosionAt(M.MissileX + M.missileTravel - 16, M.MissileY - 16);
    M.missileTravel = 0;
    int16_t result = 0;
    if (M.CurrentStage == 2)
      result = HitTargetStage2();
    else if (M.CurrentStage != 7)
      result = HitTargetsStage6();
    if (result == -1) return -1;
    HideExplosion();
  }
  return 0;
}

void StepEnemyBullet() {
  FrmMain& f = frmMAIN();
  PictureBox& bullet = f.TekiTama;
  if (M.bulletX >= 530) {
    bullet.Move(M.bulletX, 90);
  } else {
    // It homes on half the helicopter's width below its top, not half its height.
    const int32_t target = M.HeliY + M.HeliWidth / 2;
    const int32_t top = target > bullet.Top() ? bullet.Top() + 4 : bullet.Top() - 4;
    bullet.Move(M.bulletX, top);
  }

  HDC dc = f.picP.hDC();
  for (int k = 0; k <= 5; ++k) {
    const std::string c = ColorText(GetPixel(dc, bullet.Left() + k, bullet.Top() + bullet.Height()));
    if (c == M.ObstacleColors[1] || c == M.ObstacleColors[0]) {
      M.bulletX = 720;
      bullet.SetVisible(false);
      PictureBox& e1 = *S.Sprites[2];
      PictureBox& e2 = *S.Sprites[3];
      e1.Move(bullet.Left() - 13, bullet.Top() - 10);
      e1.SetVisible(true);
      DoEvents();
      Sleep(50);
      e1.SetVisible(false);
      e2.Move(bullet.Left() - 10, bullet.Top() - 15);
      e2.SetVisible(true);
      DoEvents();
      Sleep(50);
      e2.SetVisible(false);
      bullet.Move(0, kParkedY);
      e1.Move(0, kParkedY);
      e2.Move(0, kParkedY);
      DoEvents();
      break;
    }
  }

  // Also after an explosion, so the next bullet starts from 716.
  if (M.bulletX > 0) {
    M.bulletX -= 4;
  } else {
    M.bulletX = 720;
    Park(bullet);
  }
}

}  // namespace tarnell
