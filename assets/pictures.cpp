/*
 * Ties each output file name to the pixel format it is stored in and the function that draws it.
 * The generator's main walks this table in order, calls each maker and encodes the result by the
 * format given here, so a picture without an entry gets no file from that loop.
 */
#include "assets/pictures.h"

namespace assets {

const std::vector<PictureFile>& PictureFiles() {
  // Built once, on the first call, so the returned reference stays valid after the function ends.
  // Entries hold plain function pointers; building the table draws nothing.
  static const std::vector<PictureFile> files = {
      {"back.bmp", BmpFormat::Rgb24, MakeBackground},
      {"heli.bmp", BmpFormat::Rgb24, MakeHelicopter},
      {"explosion1.bmp", BmpFormat::Rgb24, MakeExplosionSmall},
      {"explosion2.bmp", BmpFormat::Rgb24, MakeExplosionWide},
      {"missile.bmp", BmpFormat::Rgb24, MakeMissile},
      {"target.bmp", BmpFormat::Rgb24, MakeTarget},
      {"hostage.bmp", BmpFormat::Rgb24, MakeHostage},
      {"ladder.bmp", BmpFormat::Rgb24, MakeLadder},
      {"boat.bmp", BmpFormat::Rgb24, MakeBoat},
      {"goal.bmp", BmpFormat::Rgb24, MakeGoalRing},
      {"dot.bmp", BmpFormat::Rgb24, MakeEndingDot},
      {"bullet.bmp", BmpFormat::Rgb24, MakeEnemyBullet},
      {"face.bmp", BmpFormat::Rgb24, MakeEnemyFace},
      {"menu.bmp", BmpFormat::Rgb24, MakeMenuButton},
      {"message.bmp", BmpFormat::Rgb24, MakeMessageFrame},
      {"title.bmp", BmpFormat::Indexed8, MakeTitleLogo},
      {"fontsmall.bmp", BmpFormat::Indexed8, MakeSmallFont},
      {"fontlarge.bmp", BmpFormat::Indexed8, MakeLargeFont},
      {"cursor_none.bmp", BmpFormat::Rgb24, MakeCursorNone},
      {"cursor_cross.bmp", BmpFormat::Rgb24, MakeCursorCross},
      {"icon_question.bmp", BmpFormat::Rgb24, MakeIconQuestion},
      {"icon_caution.bmp", BmpFormat::Rgb24, MakeIconCaution},
      {"icon_help.bmp", BmpFormat::Rgb24, MakeIconHelp},
      {"icon_emblem.bmp", BmpFormat::Rgb24, MakeIconEmblem},
  };
  return files;
}

}  // namespace assets
