#include "game/collisions.h"

#include <string>

#include "devices/sound.h"
#include "forms/frm_main.h"
#include "game/boats.h"
#include "game/flight.h"
#include "game/state.h"
#include "platform/gdi.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "render/small_font.h"
#include "render/sprites.h"

namespace tarnell {

using namespace platform;

namespace {

// An object's bounds for the overlap tests. Controls keep whole pixels, so
// their Left, Top, Width and Height need no rounding here.
struct Span {
  int32_t left, right, top;
};

// The three overlap cases of the face and the hostage; they have no bottom bound.
bool TouchesFromAbove(const Span& o, int32_t x1, int32_t x2, int32_t y2) {
  if (o.left < x2 && x2 < o.right && y2 >= o.top) return true;
  if (o.left < x1 && x1 < o.right && y2 >= o.top) return true;
  return x1 < o.left && x2 > o.right && y2 >= o.top;
}

Span SpanOf(const PictureBox& c) { return {c.Left(), c.Width() + c.Left(), c.Top()}; }

void Land() {
  M.Landed = kTrue;
  M.PrevControlFlags = 0;
  M.VelX = 0;
  M.VelY = 0;
}

}  // namespace

uint8_t CheckCollisions() {
  FrmMain& f = frmMAIN();
  const int32_t X = M.HeliX, Y = M.HeliY, W = M.HeliWidth, H = M.HeliHeight;
  const int32_t midY = RoundHalfEven(Y + H / 2.0);
  const int32_t padX = RoundHalfEven(X + W / 2.0 - 4);
  HDC dc = f.picP.hDC();
  const std::string sample[7] = {
      ColorText(GetPixel(dc, X, Y)),        ColorText(GetPixel(dc, X + W, Y)),
      ColorText(GetPixel(dc, X, midY)),     ColorText(GetPixel(dc, X + W, midY)),
      ColorText(GetPixel(dc, X, Y + H)),    ColorText(GetPixel(dc, X + W, Y + H)),
      ColorText(GetPixel(dc, padX, Y + H)),
  };
  uint8_t result = kFailNone;

  for (int i = 0; i <= 5; ++i)
    if (sample[i] == M.ObstacleColors[0] || sample[i] == M.ObstacleColors[1]) return kFailObstacle;

  const int32_t x1 = X, x2 = X + W, y1 = Y, y2 = Y + H;
  if (M.CurrentStage == 7) {
    PictureBox& b = f.TekiTama;
    const int32_t bl = b.Left(), br = b.Width() + b.Left() - 5, bt = b.Top() + 3, bb = b.Height() + b.Top() - 3;
    // The three vertical tests differ on purpose: the bullet's hit box has always been this lopsided.
    const bool hits[3] = {
        bl < x2 && x2 < br && y2 >= bt && y1 <= bb,
        bl < x1 && x1 < br && y2 >= bt && y1 <= bt,
        x1 < bl && x2 > br && y2 >= bt && y1 < bb,
    };
    for (bool hit : hits)
      if (hit) {
        result = kFailBullet;
        b.SetVisible(false);
      }
    if (TouchesFromAbove(SpanOf(f.TekiMen), x1, x2, y2)) {
      result = kFailRammed;
      f.TekiMen.SetVisible(false);
    }
  }
  if (M.CurrentStage == 4) {
    PictureBox& hostage = f.picAnimePatten(6);
    if (TouchesFromAbove(SpanOf(hostage), x1, x2, y2)) {
      result = kFailHostage;
      hostage.SetVisible(false);
    }
  }

  if (sample[5] == M.PadColor && sample[6] == M.PadColor) {
    if (M.VelY > 2.5) {
      PlaySound(12, 0, 0);
      return kFailTooFast;
    }
    PictureBox& heli = *S.Sprites[0];
    if (heli.Left() > 630 && heli.Top() < 160) {
      // The bridge between the towers at the top right restocks six missiles.
      const int32_t n = M.MissileCount;
      for (int32_t i = n; i <= n + 5; ++i) {
        DrawSmallText(f.Picture2, "M=" + std::to_string(i));
        PlaySound(8, 0, 0);
        PlaySound(8, -1, 0);
        Sleep(100);
      }
      if (M.MissileCount > 30) {
        M.FailCause = kFailOverload;
        return result;
      }
      M.MissileCount = n + 6;
      PlaySound(8, 0, 0);
    }
    RewindSound(12);
    PlaySound(12, -1, 0);
    M.Landed = kTrue;
    Sleep(250);
    PlaySound(12, 0, 0);
    return result;
  }

  if (Y + H >= 525 && (M.CurrentStage == 6 || M.CurrentStage == 7)) {
    const double c = X + W / 2.0 - 4;  // unrounded: the deck ends are exact
    if (c >= 230 && c <= 275) {
      if (M.VelY > 2.5)
        result = kFailTooFast;
      else if (M.CurrentStage == 7)
        Land();
      else {
        RideRescueBoat();
        AutoClimb(15);
      }
    } else if (c >= 655 && c <= 710) {
      if (M.VelY > 2.5)
        result = kFailTooFast;
      else
        Land();
    }
  }
  return result;
}

}  // namespace tarnell
