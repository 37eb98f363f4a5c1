// Forms and their picture boxes: persistent images, stacking order, window
// regions, cursors, clicks, and the composition that puts them on screen.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/gdi.h"
#include "platform/region.h"

namespace platform {

class Form;

class PictureBox {
 public:
  // width and height are the outer size in pixels; border is the width of a
  // three-dimensional border (0 for none, 2 for the thin one).
  PictureBox(std::string name, int width, int height, int border = 0, COLORREF backColor = 0);
  PictureBox(const PictureBox&) = delete;
  PictureBox& operator=(const PictureBox&) = delete;
  ~PictureBox();

  const std::string& Name() const { return name_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  void SetLeft(int v) { Move(v, top_, width_, height_); }
  void SetTop(int v) { Move(left_, v, width_, height_); }
  void SetWidth(int v) { Move(left_, top_, v, height_); }
  void SetHeight(int v) { Move(left_, top_, width_, v); }
  void Move(int left, int top) { Move(left, top, width_, height_); }
  void Move(int left, int top, int width, int height);
  void SetVisible(bool visible);

  // The inner area in the control's own scale: pixels, or twips for a box
  // that measures its content in twips.
  void SetScaleTwips(int twipsPerPixel) { scale_ = twipsPerPixel; }
  double ScaleWidth() const { return double(InnerWidth()) * scale_; }
  double ScaleHeight() const { return double(InnerHeight()) * scale_; }
  int InnerWidth() const { return std::max(width_ - 2 * border_, 0); }
  int InnerHeight() const { return std::max(height_ - 2 * border_, 0); }
  int Border() const { return border_; }

  // The persistent image: drawing into it shows only after Refresh or a repaint.
  HDC hDC() { return &dc_; }
  const Bitmap& Image() const { return image_; }
  // The stored picture; it is laid into the image at once and by every Cls.
  void SetPicture(Bitmap picture);
  void Cls();
  void Refresh();

  // The window region, in window coordinates (the outer corner is (0, 0)).
  // The box owns it; nullptr means the whole rectangle.
  void SetRegion(HRGN region, bool redraw);
  const Region* WindowRegion() const { return region_; }

  void SetMouseIcon(const Cursor* cursor) { mouseIcon_ = cursor; }
  const Cursor* MouseIcon() const { return mouseIcon_; }
  void SetTakesMouse(bool takes) { takesMouse_ = takes; }
  bool TakesMouse() const { return takesMouse_; }
  std::function<void()> Click;

  // The pixel the box shows at window coordinates (wx, wy), border included.
  uint32_t WindowPixel(int wx, int wy) const;
  Rect Bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }

 private:
  friend class Form;
  void ResizeImage();

  std::string name_;
  Form* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_, height_;
  int border_;
  int scale_ = 1;
  bool visible_ = true;
  COLORREF backColor_;
  Bitmap image_;
  DC dc_;
  Bitmap picture_;
  bool hasPicture_ = false;
  Region* region_ = nullptr;
  const Cursor* mouseIcon_ = nullptr;
  bool takesMouse_ = true;
};

class Form {
 public:
  Form(std::string caption, int clientWidth, int clientHeight);
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;
  ~Form();

  // Controls are added topmost first; the order never changes afterwards.
  void Add(PictureBox& control);
  const std::vector<PictureBox*>& Controls() const { return controls_; }

  // The window's place and size, in twips, as the screen object counts them.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Move(int left, int top, int width, int height);
  void Show();
  void Hide();
  bool Visible() const { return visible_; }
  const std::string& Caption() const { return caption_; }
  int ClientWidth() const { return clientW_; }
  int ClientHeight() const { return clientH_; }
  int WindowId() const { return window_; }
  // Forgets the system window (its backend went away); Show makes a new one.
  void DetachWindow();
  // Covers the whole screen, or is a window again. Asked before the first
  // Show, the window is made full screen from its first showing.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }

  HDC hDC() { return &dc_; }
  void SetMouseIcon(const Cursor* cursor) { mouseIcon_ = cursor; }
  // Called from the message pump when the system asks the window to close.
  std::function<void()> CloseRequested;

  // Composition. Invalidate marks a part of the client area for the next
  // repaint; PaintInvalid repaints it from every visible control's image.
  void Invalidate(const Rect& r);
  void PaintInvalid();
  // Puts one control's image on screen where no control above it lies.
  void PaintControl(PictureBox& control);
  // Composes the whole client area anew (after the window was uncovered).
  void PaintAll();

  // Input routing for the pump: the topmost control that takes the mouse at
  // client point (x, y), or nullptr over the bare form.
  PictureBox* ControlAt(int x, int y) const;
  void MouseEvent(const InputEvent& e);

 private:
  friend class PictureBox;
  void Compose(const Rect& r);
  void CopySpans(PictureBox& c, const Rect& clip, size_t above);
  void UpdateCursor(int x, int y);

  std::string caption_;
  int clientW_, clientH_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
  bool fullScreen_ = false;
  int window_ = -1;
  std::vector<PictureBox*> controls_;
  std::vector<Rect> invalid_;
  Bitmap formImage_;
  DC dc_;
  const Cursor* mouseIcon_ = nullptr;
  const Cursor* shownCursor_ = nullptr;
  PictureBox* pressed_ = nullptr;
};

// Pumps pending window messages: clicks and close requests run their
// handlers here, and what moved or changed visibility is repainted.
void DoEvents();

// Waits up to ms for input when no window message is pending, so that a
// loop pumping messages need not spin.
void WaitForInput(uint32_t ms);
// Waits up to ms for input that has not come in yet, whatever waits for
// DoEvents: for a loop that pumps no messages, which would never clear them.
void WaitForNewInput(uint32_t ms);

// Input gathering: called by everything that polls. Keys reach the key state
// at once; mouse and window events wait for the next DoEvents.
void GatherInput();

}  // namespace platform
