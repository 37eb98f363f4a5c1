/*
 * Collects the form's sprite controls into the shared state S and cuts each control's window to
 * the outline of its picture. The outline comes from a pixel scan that joins horizontal runs of
 * non-key colour into one region. InitSprites has to run before S.Sprites is used, as its pointers
 * start out null.
 */
#include "render/sprites.h"

#include "forms/frm_main.h"
#include "game/state.h"
#include "platform/rounding.h"

namespace tarnell {

using namespace platform;

SpriteState S;

void InitSprites() {
  FrmMain& f = frmMAIN();
  S.FirstSprite = 0;
  S.LastSprite = 9;
  S.PlayerSpriteIndex = 0;
  for (int i = S.FirstSprite; i <= S.LastSprite; ++i) {
    S.Sprites[size_t(i)] = &f.picAnimePatten(i);
    // Reset for each control, because the call writes the colour it finds back into key; otherwise
    // the next picture would be cut with this one's key.
    COLORREF key = CLR_INVALID;
    ApplyTransparentShape(*S.Sprites[size_t(i)], key);
  }
  for (PictureBox* c : {&f.picTitle(0), &f.TekiTama, &f.TekiMen, &f.Picture1}) {
    COLORREF key = CLR_INVALID;
    ApplyTransparentShape(*c, key);
  }
  PictureBox& heli = *S.Sprites[size_t(S.FirstSprite)];
  M.HeliWidth = RoundHalfEven(heli.ScaleWidth());
  M.HeliHeight = RoundHalfEven(heli.ScaleHeight());
  S.Sprites[size_t(RoundHalfEven(S.PlayerSpriteIndex))]->SetVisible(true);
}

int ApplyTransparentShape(PictureBox& pic, COLORREF& transColor) {
  HRGN region = RegionFromPicture(pic, transColor);
  pic.SetRegion(region, false);
  return region ? -1 : 0;
}

HRGN RegionFromPicture(PictureBox& pic, COLORREF& transColor) {
  if (transColor == CLR_INVALID) transColor = GetPixel(pic.hDC(), 0, 0);
  // The scan runs over the inner size in the control's own scale, so a box
  // measured in twips is scanned far past its picture.
  const int maxX = RoundHalfEven(pic.ScaleWidth() - 1);
  // Both limits are inclusive, hence the 1 taken off.
  const int maxY = RoundHalfEven(pic.ScaleHeight() - 1);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y <= maxY; ++y) {
    for (int x = 0; x <= maxX; ++x) {
      if (GetPixel(pic.hDC(), x, y) != transColor) {
        // The inner loop leaves x on the first key pixel or past maxX, so the outer ++x skips
        // nothing that belongs to the shape.
        const int start = x;
        while (x <= maxX && GetPixel(pic.hDC(), x, y) != transColor) ++x;
        // Right and bottom edges are exclusive: pixels 3 to 6 of row y become (3, y, 7, y + 1).
        HRGN run = CreateRectRgn(start, y, x, y + 1);
        CombineRgn(region, region, run, RGN_OR);
        DeleteObject(run);
      }
    }
  }
  return region;
}

void Park(platform::PictureBox& p) {
  p.SetVisible(false);
  p.Move(0, kParkedY);
}

}  // namespace tarnell
