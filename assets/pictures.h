// Every picture the main window carries, drawn in code at build time.
#pragma once

#include <vector>

#include "assets/image.h"

namespace assets {

// The colours of the background that the collision test reads.
constexpr Color kObstacleBlack = Rgb(0, 0, 0);
constexpr Color kObstacleGrey = Rgb(34, 34, 34);
constexpr Color kPadGreen = Rgb(0, 20, 0);

// The large font's colours.
constexpr Color kDotUnlit = Rgb(13, 67, 13);
constexpr Color kDotGreen = Rgb(0, 255, 0);
constexpr Color kDotRed = Rgb(255, 0, 0);
constexpr Color kDotOrange = Rgb(255, 103, 0);

Image MakeBackground();     // back.bmp, 800x600: the night harbour and collision map
Image MakeHelicopter();     // heli.bmp, 48x23, magenta key
Image MakeExplosionSmall(); // explosion1.bmp, 48x32, black key
Image MakeExplosionWide();  // explosion2.bmp, 48x32, black key
Image MakeMissile();        // missile.bmp, 24x10, black key
Image MakeTarget();         // target.bmp, 11x12, black key
Image MakeHostage();        // hostage.bmp, 8x8, black key
Image MakeLadder();         // ladder.bmp, 8x16, black key
Image MakeBoat();           // boat.bmp, 60x60, black key
Image MakeGoalRing();       // goal.bmp, 64x64, black key
Image MakeEndingDot();      // dot.bmp, 2x2
Image MakeEnemyBullet();    // bullet.bmp, 22x8, black key
Image MakeEnemyFace();      // face.bmp, 16x16, black key
Image MakeMenuButton();     // menu.bmp, 32x32, black key
Image MakeMessageFrame();   // message.bmp, 625x376
Image MakeTitleLogo();      // title.bmp, 423x58, magenta key, at most 256 colours
Image MakeSmallFont();      // fontsmall.bmp, 655x131, magenta key
Image MakeLargeFont();      // fontlarge.bmp, 626x423
Image MakeCursorNone();     // cursor_none.bmp, 32x32, all magenta (transparent)
Image MakeCursorCross();    // cursor_cross.bmp, 32x32, magenta transparent, hot spot (16, 16)
Image MakeIconQuestion();   // icon_question.bmp, 32x32, magenta transparent: white ? on a green disc
Image MakeIconCaution();    // icon_caution.bmp, 32x32, magenta transparent: black ! on a yellow triangle
Image MakeIconHelp();       // icon_help.bmp, 32x32, magenta transparent: yellow ? on a purple book
Image MakeIconEmblem();     // icon_emblem.bmp, 32x32, magenta transparent: gold medallion on a red ribbon

enum class BmpFormat { Rgb24, Indexed8 };

struct PictureFile {
  const char* name;  // file name inside the pictures folder
  BmpFormat format;
  Image (*make)();
};

// All pictures, in the order the generator writes them.
const std::vector<PictureFile>& PictureFiles();

}  // namespace assets
