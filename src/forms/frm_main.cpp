/*
 * Builds the main window as a fixed stack of picture boxes, some on show and others hidden, such
 * as picBack, whose picture can be copied into picP. The constructor settles sizes, stacking,
 * visibility and mouse handling without touching a file; Load then reads the bitmaps and sets the
 * cursors. LoadFrmMain has to run before frmMAIN is used, and Load is a separate call after it.
 */
#include "forms/frm_main.h"

#include <stdexcept>

#include "platform/system.h"

namespace tarnell {

using platform::RGB;

namespace {
std::unique_ptr<FrmMain> g_frmMain;

struct AnimeSize {
  int w, h;
};
// picAnimePatten(0) .. (10).
constexpr AnimeSize kAnimeSizes[11] = {{48, 23}, {48, 32}, {48, 32}, {48, 32}, {24, 10}, {11, 12},
                                       {8, 8},   {8, 16},  {60, 60}, {64, 64}, {2, 2}};
}  // namespace

FrmMain::FrmMain()
    : Form("tarnel", 800, 600),
      Picture1("Picture1", 34, 34, 2),
      Picture4("Picture4", 625, 376),
      Picture3("Picture3", 626, 423),
      Picture2("Picture2", 100, 35),
      TekiTama("TekiTama", 22, 8),
      FontSrc("FontSrc", 655, 123),
      picTim("picTim", 325, 35),
      picBuhin("picBuhin", 655, 123),
      picBack("picBack", 800, 600),
      picMask("picMask", 655, 123, 0, RGB(255, 255, 255)),
      TekiMen("TekiMen", 16, 16),
      picP("picP", 800, 600) {
  // These boxes must be made before the order array below, which takes their addresses.
  for (int i = 0; i < 11; ++i)
    anime_[size_t(i)] = std::make_unique<PictureBox>("picAnimePatten(" + std::to_string(i) + ")",
                                                     kAnimeSizes[i].w, kAnimeSizes[i].h);
  title_[0] = std::make_unique<PictureBox>("picTitle(0)", 423, 58);
  // As large as the window and stacked above picP, so it covers the play area while visible;
  // Picture4 lies higher and stays in view.
  title_[1] = std::make_unique<PictureBox>("picTitle(1)", 800, 600);

  // Topmost first; nothing changes this order at run time.
  PictureBox* order[] = {&Picture1,          &picAnimePatten(10), &Picture4,          &picAnimePatten(3),
                         &picAnimePatten(2), &picAnimePatten(9),  &picTitle(0),       &picTitle(1),
                         &Picture3,          &Picture2,           &TekiTama,          &FontSrc,
                         &picAnimePatten(0), &picAnimePatten(8),  &picAnimePatten(7), &picAnimePatten(6),
                         &picAnimePatten(4), &picAnimePatten(1),  &picTim,            &picBuhin,
                         &picBack,           &picMask,            &picAnimePatten(5), &TekiMen,
                         &picP};
  // The order is the reverse of FrmDlg, which adds its controls bottom first.
  for (PictureBox* c : order) Add(*c);

  // Visible at load: the message window, the fade layer, both counters and the play area.
  for (PictureBox* c : order) c->SetVisible(false);
  // The other twenty boxes stay hidden until something shows them.
  for (PictureBox* c : {&Picture4, &picTitle(1), &Picture2, &picTim, &picP}) c->SetVisible(true);

  // picTitle(1) spans the window, so taking the mouse would keep clicks from the boxes beneath it.
  for (PictureBox* c : {&picTitle(0), &picTitle(1), &FontSrc}) c->SetTakesMouse(false);
}

// appDir must end in a slash, since the folder name is appended directly: "/game" would give
// "/gamepictures/".
void FrmMain::Load(const std::string& appDir) {
  const std::string dir = appDir + "pictures/";
  auto picture = [&](const char* file) {
    try {
      return platform::LoadPicture(dir + file);
    } catch (const std::exception& e) {
      platform::FatalError(e.what());
    }
  };
  const char* animeFiles[11] = {"heli.bmp",   "",           "explosion1.bmp", "explosion2.bmp",
                                "missile.bmp", "target.bmp", "hostage.bmp",    "ladder.bmp",
                                "boat.bmp",    "goal.bmp",   "dot.bmp"};
  // An entry with an empty name is skipped, and its box gets no picture here.
  for (int i = 0; i < 11; ++i)
    if (*animeFiles[i]) picAnimePatten(i).SetPicture(picture(animeFiles[i]));
  // Picture2, picTim, picBuhin, picMask, picP and picTitle(1) are given no picture by Load.
  Picture1.SetPicture(picture("menu.bmp"));
  Picture4.SetPicture(picture("message.bmp"));
  Picture3.SetPicture(picture("fontlarge.bmp"));
  TekiTama.SetPicture(picture("bullet.bmp"));
  FontSrc.SetPicture(picture("fontsmall.bmp"));
  picBack.SetPicture(picture("back.bmp"));
  TekiMen.SetPicture(picture("face.bmp"));
  picTitle(0).SetPicture(picture("title.bmp"));

  // The menu button measures its inner area in twips.
  Picture1.SetScaleTwips(platform::GetScreen().twipsPerPixelX);

  // The cursors are members because SetMouseIcon receives their addresses, so they are filled
  // first.
  invisibleCursor = {picture("cursor_none.bmp"), 0, 0};
  crosshairCursor = {picture("cursor_cross.bmp"), 16, 16};
  // The window's pointer is the invisible one; Picture1 and Picture4 override it with the
  // crosshair.
  SetMouseIcon(&invisibleCursor);
  Picture1.SetMouseIcon(&crosshairCursor);
  Picture4.SetMouseIcon(&crosshairCursor);
}

// Unlike frmDLG, this never creates the window: a call before LoadFrmMain throws.
FrmMain& frmMAIN() {
  if (!g_frmMain) throw std::logic_error("frmMAIN is not loaded");
  return *g_frmMain;
}

FrmMain& LoadFrmMain() {
  // Destroys the old window before the new one is built; assignment alone would let both exist for
  // a moment. References from earlier calls dangle afterwards.
  g_frmMain.reset();
  g_frmMain = std::make_unique<FrmMain>();
  return *g_frmMain;
}

}  // namespace tarnell
