#include "game/flight.h"

#include <string>

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/rounding.h"
#include "render/small_font.h"
#include "render/sprites.h"

namespace tarnell {

using platform::RoundHalfEven;

namespace {

constexpr double kSideAccel = 0.4 / 6;
constexpr double kClimbAccel = 0.4 / 2;
constexpr double kDiveAccel = 0.4;

void LaunchMissile() {
  // The last launch goes off with an empty rack and disarms the weapon.
  if (M.MissileCount > 0)
    --M.MissileCount;
  else
    M.WeaponEnabled = kFalse;
  StartEffect(3);
  FrmMain& f = frmMAIN();
  DrawSmallText(f.Picture2, "M=" + std::to_string(M.MissileCount));
  PlaySound(7, 0, 0);
  SetSoundPan(7, S.Sprites[0]->Left());
  PlaySound(7, -1, 0);
  M.MissileX = M.HeliX + M.HeliWidth;
  M.MissileY = M.HeliY + 10;
  S.Sprites[4]->SetVisible(true);
  if (M.CurrentStage == 7) {
    // The enemy answers every launch.
    f.TekiTama.SetTop(138);
    f.TekiTama.SetLeft(720);
    f.TekiTama.SetVisible(true);
  }
  M.MissileReady = kFalse;
}

}  // namespace

void StepHelicopter(uint8_t flags) {
  if ((flags & kFire) && (M.PrevControlFlags & kFire) && M.MissileReady == kTrue && M.WeaponEnabled == kTrue)
    LaunchMissile();

  // Speed builds up only while the very same input is held.
  if (flags == M.PrevControlFlags) {
    switch (flags & ~kFire) {
      case kLeft: M.VelX -= kSideAccel; break;
      case kRight: M.VelX += kSideAccel; break;
      case kClimb: M.VelY -= kClimbAccel; break;
      case kDive: M.VelY += kDiveAccel; break;
      case kLeft | kClimb: M.VelX -= kSideAccel; M.VelY -= kClimbAccel; break;
      case kRight | kClimb: M.VelX += kSideAccel; M.VelY -= kClimbAccel; break;
      case kLeft | kDive: M.VelX -= kSideAccel; M.VelY += kDiveAccel; break;
      case kRight | kDive: M.VelX += kSideAccel; M.VelY += kDiveAccel; break;
      default: break;  // contradictory or no direction
    }
  }

  // A slow drift away from rest; a speed of exactly 0 stays.
  if (M.VelX > 0) M.VelX += 0.00005;
  if (M.VelX < 0) M.VelX -= 0.00005;
  if (M.VelY > 0) M.VelY += 0.00004;
  if (M.VelY < 0) M.VelY -= 0.00004;

  M.HeliX = RoundHalfEven(M.HeliX + M.VelX);
  M.HeliY = RoundHalfEven(M.HeliY + M.VelY);

  // Limited after the move, so the fast step still counts; sideways falls back to 3.
  if (M.VelX > 5) M.VelX = 3;
  if (M.VelY > 5) M.VelY = 5;
  if (M.VelX < -5) M.VelX = -3;
  if (M.VelY < -5) M.VelY = -5;

  // Up to 200 pixels above the top is allowed, out of sight.
  if (M.HeliX < 0)
    M.HeliX = 0;
  else if (M.HeliX > 800 - M.HeliWidth)
    M.HeliX = 800 - M.HeliWidth;
  if (M.HeliY < -200)
    M.HeliY = -200;
  else if (M.HeliY > 600 - M.HeliHeight)
    M.HeliY = 600 - M.HeliHeight;

  M.PrevControlFlags = flags;
}

void AutoClimb(int32_t steps) {
  const int32_t n = steps;
  for (int32_t i = 1; i <= n; ++i) {
    StepHelicopter(kClimb);
    S.Sprites[size_t(RoundHalfEven(S.PlayerSpriteIndex))]->Move(M.HeliX, M.HeliY);
    platform::DoEvents();
  }
}

}  // namespace tarnell
