#include "game/boats.h"

#include "devices/joystick.h"
#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/controls.h"
#include "platform/system.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

namespace {

constexpr uint32_t kFrameMs = 80;
// The ending dot's pace: a steady short pause per pixel, about 1.2 s in all.
constexpr uint32_t kDotStepMs = 6;

PictureBox& Boat() { return *S.Sprites[8]; }

// 21 steps moving down by 0, 1, ..., 20 px (210 px in all), the helicopter
// with the boat when it rides along.
void Sink(bool withHeli) {
  for (int32_t i = 0; i <= 20; ++i) {
    if (withHeli) {
      M.HeliY += i;
      S.Sprites[0]->Move(M.HeliX, M.HeliY);
    }
    Boat().SetTop(Boat().Top() + i);
    DoEvents();
    Sleep(kFrameMs);
  }
}

// 21 steps moving up by 20, 19, ..., 0 px: the last one moves nothing.
void Rise(bool withHeli) {
  for (int32_t i = 20; i >= 0; --i) {
    if (withHeli) {
      M.HeliY -= i;
      S.Sprites[0]->Move(M.HeliX, M.HeliY);
    }
    Boat().SetTop(Boat().Top() - i);
    DoEvents();
    Sleep(kFrameMs);
  }
}

void ComeToRest() {
  M.PrevControlFlags = 0;
  M.VelX = 0;
  M.VelY = 0;
}

}  // namespace

void RaiseRescueBoat() {
  StopEffect(2);
  Boat().Move(210, 714);
  Boat().SetVisible(true);
  const bool carriesHeli = M.CurrentStage == 7;
  if (carriesHeli) {
    M.HeliX = 227;
    M.HeliY = 713;
  }
  Rise(carriesHeli);
  ComeToRest();
  StartEffect(2);
}

void RideRescueBoat() {
  const uint32_t start = GetTickCount();
  StopEffect(2);
  Sink(true);
  ComeToRest();
  M.HeliX = 658;
  Boat().SetLeft(Boat().Left() + 435);
  Sleep(1000);
  Rise(true);
  StartEffect(2);
  M.StageStartTick += GetTickCount() - start;
}

void PlayEnding() {
  StopEffect(2);
  Sleep(600);
  PlaySound(11, -1, 0);
  Sink(true);
  PlaySound(11, 0, 0);

  FrmMain& f = frmMAIN();
  PictureBox& dot = f.picAnimePatten(10);
  dot.SetVisible(true);
  int32_t k = 21;
  for (int32_t j = 0; j <= 200; ++j) {
    dot.Move(f.picP.Left() + 100 + j, f.picP.Top() + 100 + k);
    DoEvents();
    if (j % 3 == 0) ++k;
    Sleep(kDotStepMs);
  }
  dot.SetVisible(false);
  DoEvents();
  Sleep(200);
}

}  // namespace tarnell
