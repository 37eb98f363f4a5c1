#include "platform/controls.h"

#include <algorithm>
#include <cstring>

#include "platform/input.h"
#include "platform/system.h"

namespace platform {

namespace {
// Beyond this many separate rectangles a repaint takes their bounding box.
constexpr size_t kMaxInvalidRects = 16;
}  // namespace

std::vector<Form*>& AllForms() {
  // Never destroyed: forms held in other statics unregister at exit.
  static auto* forms = new std::vector<Form*>;
  return *forms;
}

// ---- PictureBox -----------------------------------------------------------

PictureBox::PictureBox(std::string name, int width, int height, int border, COLORREF backColor)
    : name_(std::move(name)), width_(width), height_(height), border_(border), backColor_(backColor) {
  image_ = Bitmap(InnerWidth(), InnerHeight(), ToPixel(backColor_));
  dc_.bitmap = &image_;
}

PictureBox::~PictureBox() { delete region_; }

void PictureBox::ResizeImage() {
  image_.Resize(InnerWidth(), InnerHeight(), ToPixel(backColor_));
  dc_.bitmap = &image_;
}

void PictureBox::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const Rect before = Bounds();
  left_ = left;
  top_ = top;
  const bool resized = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  if (resized) ResizeImage();
  if (parent_ && visible_) {
    parent_->Invalidate(before);
    parent_->Invalidate(Bounds());
  }
}

void PictureBox::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent_) parent_->Invalidate(Bounds());
}

void PictureBox::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  hasPicture_ = true;
  Cls();
}

void PictureBox::Cls() {
  std::fill(image_.px.begin(), image_.px.end(), ToPixel(backColor_));
  if (!hasPicture_) return;
  DC from{&picture_};
  BitBlt(&dc_, 0, 0, image_.width, image_.height, &from, 0, 0, SRCCOPY);
}

void PictureBox::Refresh() {
  if (parent_) parent_->PaintControl(*this);
}

void PictureBox::SetRegion(HRGN region, bool redraw) {
  if (region_ == region) return;
  delete region_;
  region_ = region;
  if (redraw && parent_ && visible_) parent_->Invalidate(Bounds());
}

uint32_t PictureBox::WindowPixel(int wx, int wy) const {
  const int w = width_, h = height_, b = border_;
  if (b > 0 && (wx < b || wy < b || wx >= w - b || wy >= h - b)) {
    // The thin sunken border: dark lines top and left, light ones bottom and right.
    const bool outer = wx == 0 || wy == 0 || wx == w - 1 || wy == h - 1;
    const bool topLeft = outer ? (wx < w - 1 && wy < h - 1) && (wx == 0 || wy == 0)
                               : (wx < w - 2 && wy < h - 2) && (wx == 1 || wy == 1);
    if (outer) return topLeft ? 0xA0A0A0 : 0xFFFFFF;
    return topLeft ? 0x404040 : 0xD4D0C8;
  }
  const int ix = wx - b, iy = wy - b;
  if (!image_.Contains(ix, iy)) return ToPixel(backColor_);
  return image_.px[size_t(iy) * size_t(image_.width) + size_t(ix)];
}

// ---- Form -----------------------------------------------------------------

Form::Form(std::string caption, int clientWidth, int clientHeight)
    : caption_(std::move(caption)), clientW_(clientWidth), clientH_(clientHeight),
      formImage_(clientWidth, clientHeight, 0) {
  dc_.bitmap = &formImage_;
  AllForms().push_back(this);
}

Form::~Form() {
  auto& forms = AllForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

void Form::DetachWindow() {
  window_ = -1;
  visible_ = false;
  fullScreen_ = false;
  invalid_.clear();
  shownCursor_ = nullptr;
  pressed_ = nullptr;
}

void Form::Add(PictureBox& control) {
  control.parent_ = this;
  controls_.push_back(&control);
}

void Form::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (window_ >= 0) {
    const ScreenInfo s = TheBackend().Screen();
    TheBackend().PlaceWindow(window_, left_ / s.twipsPerPixelX, top_ / s.twipsPerPixelY, clientW_, clientH_);
  }
}

void Form::SetFullScreen(bool on) {
  if (on == fullScreen_) return;
  fullScreen_ = on;
  if (window_ < 0) return;  // Show passes the request on
  TheBackend().SetFullScreen(window_, on);
  // The switch makes the window's surface anew.
  PaintAll();
}

void Form::Show() {
  Backend& be = TheBackend();
  const ScreenInfo s = be.Screen();
  if (window_ < 0) {
    WindowSpec spec;
    spec.caption = caption_;
    spec.x = left_ / s.twipsPerPixelX;
    spec.y = top_ / s.twipsPerPixelY;
    spec.width = clientW_;
    spec.height = clientH_;
    window_ = be.CreateWindow(spec);
    if (fullScreen_) be.SetFullScreen(window_, true);
  }
  if (!visible_) {
    visible_ = true;
    be.ShowWindow(window_, true);
    KeyboardToMainWindow();
    PaintAll();
  }
}

void Form::Hide() {
  if (!visible_) return;
  visible_ = false;
  TheBackend().ShowWindow(window_, false);
}

void Form::Invalidate(const Rect& r) {
  const Rect c = Intersect(r, {0, 0, clientW_, clientH_});
  if (c.Empty() || !visible_) return;
  for (Rect& have : invalid_) {
    if (!Intersect(have, c).Empty()) {
      have = Union(have, c);
      return;
    }
  }
  invalid_.push_back(c);
  if (invalid_.size() > kMaxInvalidRects) {
    Rect all;
    for (const Rect& have : invalid_) all = Union(all, have);
    invalid_.assign(1, all);
  }
}

void Form::PaintInvalid() {
  if (invalid_.empty() || !visible_) return;
  std::vector<Rect> rects;
  rects.swap(invalid_);
  for (const Rect& r : rects) Compose(r);
  TheBackend().Present(window_, rects);
}

void Form::PaintAll() {
  invalid_.clear();
  if (!visible_) return;
  const Rect all{0, 0, clientW_, clientH_};
  Compose(all);
  TheBackend().Present(window_, {all});
}

void Form::Compose(const Rect& asked) {
  const SurfacePixels surface = TheBackend().Pixels(window_);
  if (!surface.px) return;
  // The part of the client area that the real surface holds: a window
  // manager may have made the window smaller than the client size.
  const Rect r = Intersect(asked, {0, 0, std::min(clientW_, surface.width), std::min(clientH_, surface.height)});
  if (r.Empty()) return;
  // Painter's order, bottom first, each control within its own region. What
  // lies under a plain rectangular control covering all of r is never seen,
  // so painting starts there.
  size_t bottom = controls_.size();
  for (size_t i = 0; i < controls_.size(); ++i) {
    const PictureBox* c = controls_[i];
    const Rect b = c->Bounds();
    if (c->visible_ && !c->region_ && c->border_ == 0 && b.left <= r.left && b.top <= r.top &&
        b.right >= r.right && b.bottom >= r.bottom) {
      bottom = i + 1;
      break;
    }
  }
  // The bare form: row y of r, from r.left to r.right, out of the form's own
  // image (clientW_ wide) into the surface (pitch wide).
  if (bottom == controls_.size())
    for (int y = r.top; y < r.bottom; ++y)
      std::memcpy(surface.px + size_t(y) * size_t(surface.pitch) + size_t(r.left),
                  &formImage_.px[size_t(y) * size_t(clientW_) + size_t(r.left)], size_t(r.right - r.left) * 4);
  for (size_t i = bottom; i-- > 0;)
    if (controls_[i]->visible_) CopySpans(*controls_[i], r, 0);
}

void Form::PaintControl(PictureBox& control) {
  if (!visible_ || !control.visible_) return;
  const Rect clip = Intersect(control.Bounds(), {0, 0, clientW_, clientH_});
  if (clip.Empty()) return;
  size_t index = 0;
  while (index < controls_.size() && controls_[index] != &control) ++index;
  CopySpans(control, clip, index);
  TheBackend().Present(window_, {clip});
}

namespace {
struct Span {
  int from, to;
};

// Removes [from, to) from every span in the list; out is scratch space.
void Subtract(std::vector<Span>& spans, int from, int to, std::vector<Span>& out) {
  out.clear();
  for (const Span& s : spans) {
    if (to <= s.from || from >= s.to) {
      out.push_back(s);
      continue;
    }
    if (s.from < from) out.push_back({s.from, from});
    if (to < s.to) out.push_back({to, s.to});
  }
  spans.swap(out);
}
}  // namespace

// Copies the control's pixels within clip (client coordinates) and within its
// region. With above > 0, the visible controls 0 .. above-1 (those stacked
// over it) keep what they show.
void Form::CopySpans(PictureBox& c, const Rect& asked, size_t above) {
  const SurfacePixels surface = TheBackend().Pixels(window_);
  if (!surface.px) return;
  // Every write below stays inside clip, and clip inside the real surface.
  const Rect clip = Intersect(asked, {0, 0, surface.width, surface.height});
  if (clip.Empty()) return;
  const int pitch = surface.pitch;
  const Rect whole{0, 0, c.width_, c.height_};
  const Rect* own = &whole;
  size_t ownCount = 1;
  if (c.region_) {
    own = c.region_->rects.data();
    ownCount = c.region_->rects.size();
  }
  std::vector<const PictureBox*> covering;
  for (size_t i = 0; i < above; ++i)
    if (controls_[i]->visible_ && !Intersect(controls_[i]->Bounds(), clip).Empty()) covering.push_back(controls_[i]);
  // A plain control seen through whole rows of the surface, its image rows as
  // long as the surface's: rows clip.top to clip.bottom in one block copy.
  if (covering.empty() && !c.region_ && c.border_ == 0 && c.left_ == 0 && c.width_ == pitch &&
      c.image_.width == pitch && clip.left == 0 && clip.right == pitch && clip.top >= c.top_ &&
      clip.bottom <= c.top_ + c.image_.height) {
    std::memcpy(surface.px + size_t(clip.top) * size_t(pitch),
                &c.image_.px[size_t(clip.top - c.top_) * size_t(pitch)],
                size_t(clip.bottom - clip.top) * size_t(pitch) * 4);
    return;
  }
  // What the controls stacked above cover, row by row of clip, gathered
  // once: a shaped control's region is walked once, not once per row.
  std::vector<std::vector<Span>> covered(covering.empty() ? 0 : size_t(clip.bottom - clip.top));
  for (const PictureBox* h : covering) {
    const Rect hw{0, 0, h->width_, h->height_};
    const Rect* rects = &hw;
    size_t count = 1;
    if (h->region_) {
      rects = h->region_->rects.data();
      count = h->region_->rects.size();
    }
    for (size_t k = 0; k < count; ++k) {
      const Rect hr = Intersect(rects[k], hw);
      if (hr.Empty()) continue;
      const int from = std::max(hr.top + h->top_, clip.top), to = std::min(hr.bottom + h->top_, clip.bottom);
      for (int y = from; y < to; ++y) covered[size_t(y - clip.top)].push_back({hr.left + h->left_, hr.right + h->left_});
    }
  }
  std::vector<Span> spans, scratch;
  for (size_t k = 0; k < ownCount; ++k) {
    // r: the part of one region rectangle inside clip, in the control's own
    // window coordinates (wy is a window row; y = wy + top is a surface row).
    const Rect r = Intersect(Intersect(own[k], whole), {clip.left - c.left_, clip.top - c.top_,
                                                    clip.right - c.left_, clip.bottom - c.top_});
    if (r.Empty()) continue;
    for (int wy = r.top; wy < r.bottom; ++wy) {
      const int y = wy + c.top_;
      // Spans are surface columns [from, to) on row y, inside clip, less
      // what the controls stacked above cover.
      spans.assign(1, {r.left + c.left_, r.right + c.left_});
      if (!covered.empty())
        for (const Span& h : covered[size_t(y - clip.top)]) Subtract(spans, h.from, h.to, scratch);
      uint32_t* row = surface.px + size_t(y) * size_t(pitch);
      for (const Span& s : spans) {
        // The span's first pixel in the control's image (inside its border).
        const int iy = wy - c.border_;
        const int ix0 = s.from - c.left_ - c.border_;
        const bool plain = iy >= 0 && iy < c.image_.height && ix0 >= 0 && ix0 + (s.to - s.from) <= c.image_.width;
        if (plain) {
          std::memcpy(row + s.from, &c.image_.px[size_t(iy) * size_t(c.image_.width) + size_t(ix0)],
                      size_t(s.to - s.from) * 4);
        } else {
          for (int x = s.from; x < s.to; ++x) row[x] = c.WindowPixel(x - c.left_, wy);
        }
      }
    }
  }
}

PictureBox* Form::ControlAt(int x, int y) const {
  for (PictureBox* c : controls_) {
    if (!c->visible_ || !c->takesMouse_ || !c->Bounds().Contains(x, y)) continue;
    const int wx = x - c->left_, wy = y - c->top_;
    if (c->region_ && !c->region_->Contains(wx, wy)) continue;
    return c;
  }
  return nullptr;
}

void Form::UpdateCursor(int x, int y) {
  const PictureBox* c = ControlAt(x, y);
  const Cursor* want = c && c->mouseIcon_ ? c->mouseIcon_ : mouseIcon_;
  if (want != shownCursor_) {
    shownCursor_ = want;
    TheBackend().SetCursor(window_, want);
  }
}

void Form::MouseEvent(const InputEvent& e) {
  UpdateCursor(e.x, e.y);
  if (e.button != 1) return;
  if (e.kind == InputEvent::Kind::MouseDown) {
    pressed_ = ControlAt(e.x, e.y);
  } else if (e.kind == InputEvent::Kind::MouseUp) {
    PictureBox* target = pressed_;
    pressed_ = nullptr;
    // A click is a press and a release on the same control.
    if (target && ControlAt(e.x, e.y) == target && target->Click) target->Click();
  }
}

}  // namespace platform
