// A dialog window with a title bar and its controls: text boxes, command
// buttons with access keys and a default button, images and rounded shapes.
// The layer paints them itself into the window's pixels.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/fonts.h"
#include "platform/gdi.h"
#include "platform/region.h"

namespace platform {

class DialogForm;

// The shift argument of a key handler: bits for SHIFT, CTRL and ALT.
constexpr int kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;

class DialogControl {
 public:
  explicit DialogControl(std::string name) : name_(std::move(name)) {}
  DialogControl(const DialogControl&) = delete;
  DialogControl& operator=(const DialogControl&) = delete;
  virtual ~DialogControl() = default;

  const std::string& Name() const { return name_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  Rect Bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
  void Move(int left, int top, int width, int height);
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetVisible(bool visible);

  // Fired by a press and release of the left button on the control.
  std::function<void()> Click;

  virtual bool TakesFocus() const { return false; }
  // Controls that are windows of their own show the system pointer; the
  // rest are painted on the form and show the form's pointer.
  virtual bool OwnPointer() const { return false; }
  virtual void Paint(Bitmap& to, bool focused) const = 0;

 protected:
  friend class DialogForm;
  void Changed() const;
  virtual void MouseDown(int, int) {}

  std::string name_;
  DialogForm* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
};

// A picture; magenta pixels are transparent.
class ImageControl : public DialogControl {
 public:
  using DialogControl::DialogControl;
  void SetPicture(Bitmap picture);
  const Bitmap& Picture() const { return picture_; }
  void Paint(Bitmap& to, bool focused) const override;

 private:
  Bitmap picture_;
};

// A rounded rectangle with a border and, when opaque, a fill.
class ShapeControl : public DialogControl {
 public:
  using DialogControl::DialogControl;
  COLORREF borderColor = 0;
  int borderWidth = 1;
  bool opaqueFill = false;
  COLORREF fillColor = 0;
  void Paint(Bitmap& to, bool focused) const override;
};

class TextBox : public DialogControl {
 public:
  using DialogControl::DialogControl;
  bool multiLine = false;
  bool readOnly = false;  // keeps the caret and selection but takes no typing
  COLORREF foreColor = 0, backColor = RGB(255, 255, 255);
  FontFace face;
  // The size in points and the screen's twips per pixel give the pixel size.
  double FontSize() const { return fontSize_; }
  void SetFontSize(double points, int twipsPerPixelY);
  int FontPixels() const { return fontPixels_; }

  const std::string& Text() const { return text_; }
  void SetText(const std::string& text);
  // Selection in characters, as the text box counts them.
  size_t SelStart() const { return std::min(anchor_, caret_); }
  size_t SelLength() const { return anchor_ > caret_ ? anchor_ - caret_ : caret_ - anchor_; }
  void SetSelStart(size_t start);
  void SetSelLength(size_t length);

  // The character filter: set the code to 0 to refuse the character.
  std::function<void(int& keyAscii)> KeyPress;

  // Editing, as the window hands keys and typed text to the focused box.
  void TypeText(const std::string& utf8);
  // What an input method is composing: shown underlined at the caret until
  // it is typed or given up ("").
  void SetComposition(const std::string& utf8);
  const std::string& Composition() const { return composition_; }
  // True when the box used the key.
  bool EditKey(int vk, int shift, const std::string& clipboard);

  bool TakesFocus() const override { return true; }
  bool OwnPointer() const override { return true; }
  void Paint(Bitmap& to, bool focused) const override;
  // Where the caret stands, in the form's pixels (for an input method's window).
  Rect CaretRect() const;

 protected:
  void MouseDown(int x, int y) override;

 private:
  void ReplaceSelection(const std::string& with);
  size_t Length() const { return starts_.size() - 1; }
  int TextX() const;
  Font& TheFont() const;
  void IndexText();
  // x of every character boundary from the text's start, in pixels.
  const std::vector<int32_t>& BoundaryX() const;
  // The boundary nearest to x (from the text's start); the first of two as near.
  size_t NearestBoundary(int x) const;
  std::vector<PlacedChar> Place(size_t from, size_t to, int x0) const;

  std::string text_;  // always valid UTF-8: outside bytes are repaired on the way in
  // Where each character starts in text_, and where the text ends: one entry
  // more than the text has characters.
  std::vector<uint32_t> starts_{0};
  // The running sum of the characters' advances: kept in step with each edit
  // and summed anew in one pass when the font changes, so that a click and a
  // repaint measure nothing.
  mutable std::vector<int32_t> boundaryX_;
  mutable Font* measuredWith_ = nullptr;
  std::string composition_;
  size_t anchor_ = 0;  // the fixed end of the selection
  size_t caret_ = 0;   // the end that moves, where the caret shows
  mutable int scroll_ = 0;  // a one-line box scrolls to keep the caret in sight
  double fontSize_ = 9;
  int fontPixels_ = 12;
};

class CommandButton : public DialogControl {
 public:
  using DialogControl::DialogControl;
  FontFace face;
  int fontPixels = 12;
  // "&" marks the access key, whose letter shows underlined.
  std::string caption;
  // The access key as an upper-case letter, or 0.
  char AccessKey() const;
  bool TakesFocus() const override { return true; }
  bool OwnPointer() const override { return true; }
  void Paint(Bitmap& to, bool focused) const override;

 protected:
  void MouseDown(int, int) override;

 private:
  friend class DialogForm;
  bool pressed_ = false;
};

class DialogForm {
 public:
  DialogForm(std::string caption, int clientWidth, int clientHeight);
  DialogForm(const DialogForm&) = delete;
  DialogForm& operator=(const DialogForm&) = delete;
  ~DialogForm();

  // Controls are added bottom first: later ones are painted over earlier ones.
  void Add(DialogControl& control);
  void SetTabOrder(std::vector<DialogControl*> order) { tabOrder_ = std::move(order); }

  void SetCaption(const std::string& caption);
  void SetIcon(const Bitmap& icon);
  void SetMouseIcon(const Cursor* cursor) { mouseIcon_ = cursor; }

  // Sizes the window by its outer size, borders and title bar included as the
  // window system reports them. The window's top left stays where it is.
  void SetOuterSize(int width, int height);
  // Sizes the client area itself, as the window is designed.
  void SetClientSize(int width, int height);
  int OuterWidth() const { return outerW_; }
  int OuterHeight() const { return outerH_; }
  int ClientWidth() const { return clientW_; }
  int ClientHeight() const { return clientH_; }

  // Showing makes the system window when there is none: the window system
  // centres it then. The first visible control of the tab order takes the focus.
  void Show();
  void Hide();
  bool Visible() const { return visible_; }
  // True once the close box has destroyed the window.
  bool Destroyed() const { return destroyed_; }
  // Forgets the destroyed state: the next Show makes a new window.
  void Recreate() { destroyed_ = false; }
  // Keeps the window above every other window, with the keyboard.
  void MakeTopmost();

  DialogControl* ActiveControl() const { return focus_; }
  void SetFocus(DialogControl* control);
  CommandButton* DefaultButton() const { return default_; }
  // Makes this button the default and takes the default from every other.
  void SetDefault(CommandButton* button);

  // Runs when the window becomes the program's active window.
  std::function<void()> Activate;
  // Key preview: sees every key before the focused control.
  std::function<void(int keyCode, int shift)> KeyDown;
  // Runs when the window system's borders turned out other than the layout
  // assumed, after the client area was resized to keep the outer size.
  std::function<void()> Resized;

  // --- for the pump ---
  int WindowId() const { return window_; }
  void HandleEvent(const InputEvent& e);
  void Invalidate() { dirty_ = true; }
  void PaintInvalid();
  // Forgets the system window (its backend went away).
  void DetachWindow();

 private:
  friend class DialogControl;
  void OnKeyDown(int vk, int shift);
  void OnText(const std::string& text);
  void OnMouse(const InputEvent& e);
  void ClickButton(CommandButton& b);
  void MoveFocus(bool forward);
  DialogControl* ControlAt(int x, int y) const;
  bool CanFocus(const DialogControl* c) const { return c && c->visible_ && c->TakesFocus(); }
  void ApplyBorders();
  void UpdateTextInput();
  void Render();

  std::string caption_;
  int clientW_, clientH_;
  int outerW_ = 0, outerH_ = 0;
  int borderTop_ = 0, borderLeft_ = 0, borderBottom_ = 0, borderRight_ = 0;
  bool visible_ = false, destroyed_ = false, active_ = false, dirty_ = true;
  int window_ = -1;
  std::vector<DialogControl*> controls_;
  std::vector<DialogControl*> tabOrder_;
  DialogControl* focus_ = nullptr;
  DialogControl* pressed_ = nullptr;
  CommandButton* default_ = nullptr;
  Bitmap icon_;
  bool iconSet_ = false;
  const Cursor* mouseIcon_ = nullptr;
  const Cursor* shownCursor_ = nullptr;
  bool textInputOn_ = false;
  Bitmap image_;
};

// Every dialog form that exists, for the pump.
std::vector<DialogForm*>& AllDialogForms();

}  // namespace platform
