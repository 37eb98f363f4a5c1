/*
 * Builds the dialog window and hands it out through an accessor. The constructor makes the
 * controls, fixes their stacking and tab order, loads the pictures and checks the fonts, then
 * calls LoadDesigned for everything that can change later. LoadDesigned reloads no files, so
 * ShowDialog can call it again once the close box has destroyed the window. ShowDialog then
 * overrides most positions, texts and visibility for each message.
 */
#include "forms/frm_dlg.h"

#include <stdexcept>

#include "platform/fonts.h"
#include "platform/system.h"

namespace tarnell {

using platform::RGB;

namespace {
std::unique_ptr<FrmDlg> g_frmDlg;

// The faces that stand in for the Windows fonts of the designed window.
const platform::FontFace kMincho{"IPAMincho", "fonts-ipafont-mincho"};    // for "ＭＳ 明朝"
const platform::FontFace kPGothic{"IPAPGothic", "fonts-ipafont-gothic"};  // for "ＭＳ Ｐゴシック"
const platform::FontFace kGothic{"IPAGothic", "fonts-ipafont-gothic"};    // the buttons' system face

struct Place {
  int left, top, width, height;
};
// ShowDialog later widens the buttons to 80 and moves them, but keeps the height of 25 given here.
constexpr Place kCmdPlaces[3] = {{80, 150, 57, 25}, {152, 150, 57, 25}, {120, 152, 57, 25}};
constexpr Place kIconPlaces[4] = {{8, 24, 32, 32}, {32, 16, 32, 32}, {24, 48, 32, 32}, {56, 64, 32, 32}};
// The order must match the codes "?", "!", "H" and "F" in ShowDialog, which picks an icon by
// index.
const char* const kIconFiles[4] = {"icon_question.bmp", "icon_caution.bmp", "icon_help.bmp", "icon_emblem.bmp"};
}  // namespace

FrmDlg::FrmDlg() : DialogForm("質問", 293, 182) {
  // The controls must exist before the Add loop, because cmd(), imgIcon() and shp() dereference
  // these pointers.
  for (int i = 0; i < 3; ++i) cmd_[size_t(i)] = std::make_unique<CommandButton>("cmd(" + std::to_string(i) + ")");
  for (int i = 0; i < 4; ++i) icon_[size_t(i)] = std::make_unique<ImageControl>("imgIcon(" + std::to_string(i) + ")");
  for (int i = 0; i < 2; ++i) shp_[size_t(i)] = std::make_unique<ShapeControl>("shp(" + std::to_string(i) + ")");

  // Painted on the window itself, bottom first; the text boxes and buttons lie above them all.
  for (platform::DialogControl* c : std::initializer_list<platform::DialogControl*>{
           &shp(0), &imgIcon(0), &imgIcon(1), &shp(1), &imgIcon(2), &imgIcon(3), &txtMsg, &txtInput, &cmd(0), &cmd(1),
           &cmd(2)})
    Add(*c);
  SetTabOrder({&cmd(0), &cmd(1), &txtInput, &cmd(2), &txtMsg});

  const std::string dir = platform::ProgramFolder() + "/pictures/";
  auto picture = [&](const char* file) {
    try {
      return platform::LoadPicture(dir + file);
    } catch (const std::exception& e) {
      // The lambda has no return after this call, so it relies on FatalError not coming back.
      platform::FatalError(e.what());
    }
  };
  // Pictures come before LoadDesigned, which takes the window icon from imgIcon(0).
  for (int i = 0; i < 4; ++i) imgIcon(i).SetPicture(picture(kIconFiles[i]));
  crosshairCursor = {picture("cursor_cross.bmp"), 16, 16};
  // A missing face stops the program here, with the package to install.
  for (const platform::FontFace* face : {&kMincho, &kPGothic, &kGothic}) platform::GetFont(*face, 12);
  LoadDesigned();
}

void FrmDlg::LoadDesigned() {
  // Turns points into pixels: 9 points are 180 twips, or 12 pixels at 15 twips per pixel.
  const int tppy = platform::GetScreen().twipsPerPixelY;
  SetCaption("質問");
  SetIcon(imgIcon(0).Picture());
  SetMouseIcon(&crosshairCursor);
  SetClientSize(293, 182);

  txtMsg.multiLine = true;
  // The message is only shown: typing into it would change nothing anyone reads.
  txtMsg.readOnly = true;
  txtMsg.foreColor = RGB(0, 192, 0);
  txtMsg.backColor = RGB(0, 0, 0);
  txtMsg.face = kMincho;
  // ShowDialog measures its first message with this size before setting its own.
  txtMsg.SetFontSize(9, tppy);
  txtMsg.Move(88, 24, 225, 89);
  txtMsg.SetText("");

  txtInput.multiLine = false;
  txtInput.foreColor = RGB(0, 192, 0);
  txtInput.backColor = RGB(64, 64, 64);
  txtInput.face = kPGothic;
  txtInput.SetFontSize(14.25, tppy);
  txtInput.Move(16, 116, 265, 25);
  txtInput.SetText("");

  const char* captions[3] = {"はい(&Y)", "取消(&N)", "はい(&Y)"};
  for (int i = 0; i < 3; ++i) {
    cmd(i).caption = captions[i];
    cmd(i).face = kGothic;
    cmd(i).fontPixels = 12;
    cmd(i).Move(kCmdPlaces[i].left, kCmdPlaces[i].top, kCmdPlaces[i].width, kCmdPlaces[i].height);
  }
  SetDefault(&cmd(2));

  for (int i = 0; i < 4; ++i)
    imgIcon(i).Move(kIconPlaces[i].left, kIconPlaces[i].top, kIconPlaces[i].width, kIconPlaces[i].height);

  shp(0).borderWidth = 2;
  shp(0).borderColor = RGB(0, 0, 0);
  shp(0).opaqueFill = true;
  shp(0).fillColor = RGB(0, 0, 0);
  shp(0).Move(8, 8, 281, 105);
  shp(1).borderWidth = 2;
  shp(1).borderColor = RGB(0, 0, 192);
  shp(1).opaqueFill = false;
  shp(1).Move(8, 112, 281, 33);

  // Everything is shown here; ShowDialog hides the controls and shows again those its kind of
  // question needs.
  for (int i = 0; i < 3; ++i) cmd(i).SetVisible(true);
  for (int i = 0; i < 4; ++i) imgIcon(i).SetVisible(true);
  for (int i = 0; i < 2; ++i) shp(i).SetVisible(true);
  txtMsg.SetVisible(true);
  txtInput.SetVisible(true);
  // Also reached from the constructor, so it runs on a window that was never destroyed.
  Recreate();
}

// A reference kept from here dangles after UnloadFrmDlg. The next call then builds a window
// without handlers, which TheDialog attaches when it finds Activate empty.
FrmDlg& frmDLG() {
  if (!g_frmDlg) g_frmDlg = std::make_unique<FrmDlg>();
  return *g_frmDlg;
}

void UnloadFrmDlg() { g_frmDlg.reset(); }

}  // namespace tarnell
