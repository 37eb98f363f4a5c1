/*
 * Draws a dialog's controls in software and turns window events into edits, focus changes and
 * clicks. Input enters at HandleEvent, which passes keys and text to the focused control and mouse
 * events to the control under the pointer; the changes mark the form as needing a repaint.
 * PaintInvalid then has the visible controls paint into the form's own image, copies that to the
 * window's surface and presents it. The text box works in character indexes and keeps tables that
 * turn them into byte offsets and x positions, so text and tables must change together. Callbacks
 * may hide the form, which is why visible_ is tested again after some of them.
 */
#include "platform/dialog_widgets.h"

#include <cctype>

#include "platform/input.h"
#include "platform/rounding.h"
#include "platform/system.h"
#include "platform/text.h"

namespace platform {

namespace {

constexpr uint32_t kButtonFace = 0xD4D0C8, kLight = 0xFFFFFF, kShadow = 0x808080, kDarkShadow = 0x404040;
constexpr uint32_t kHighlight = 0x000080, kHighlightText = 0xFFFFFF, kMagentaKey = 0xFF00FF;

// Clips to the bitmap first, so callers may pass rectangles that reach outside it.
void Fill(Bitmap& to, const Rect& r, uint32_t px) {
  const Rect c = Intersect(r, {0, 0, to.width, to.height});
  for (int y = c.top; y < c.bottom; ++y)
    std::fill_n(&to.px[size_t(y) * size_t(to.width) + size_t(c.left)], c.right - c.left, px);
}

// Tests both the clip and the bitmap, so frames and carets may be plotted without clipping them
// beforehand.
void Plot(Bitmap& to, int x, int y, uint32_t px, const Rect& clip) {
  if (clip.Contains(x, y) && to.Contains(x, y)) to.px[size_t(y) * size_t(to.width) + size_t(x)] = px;
}

}  // namespace

// The vector is never freed, so a form with static lifetime can still take itself off the list
// when it is destroyed at exit.
std::vector<DialogForm*>& AllDialogForms() {
  static auto* forms = new std::vector<DialogForm*>;
  return *forms;
}

// ---- DialogControl ----------------------------------------------------------

void DialogControl::Changed() const {
  // A control that was not added to a form has no parent yet; its changes are just stored.
  if (parent_) parent_->Invalidate();
}

void DialogControl::Move(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  Changed();
}

void DialogControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // A hidden control must not go on receiving keys. The focus goes nowhere rather than to a
  // neighbour, and the next TAB starts at the head of the tab order.
  if (!visible && parent_ && parent_->focus_ == this) parent_->focus_ = nullptr;
  Changed();
}

// ---- ImageControl -----------------------------------------------------------

void ImageControl::SetPicture(Bitmap picture) {
  picture_ = std::move(picture);
  Changed();
}

// The picture is drawn unscaled from the control's top left corner. Where it is smaller than the
// control, or has the key colour, what was painted before shows through.
void ImageControl::Paint(Bitmap& to, bool) const {
  const Rect clip = Intersect(Bounds(), {0, 0, to.width, to.height});
  for (int y = clip.top; y < clip.bottom; ++y)
    for (int x = clip.left; x < clip.right; ++x) {
      const int ix = x - left_, iy = y - top_;
      if (!picture_.Contains(ix, iy)) continue;
      const uint32_t p = picture_.Read(ix, iy);
      if (p != kMagentaKey) to.px[size_t(y) * size_t(to.width) + size_t(x)] = p;
    }
}

// ---- ShapeControl -----------------------------------------------------------

namespace {
// Inside a rounded rectangle of corner radius r, sampled at pixel centres.
bool InRounded(double x, double y, double l, double t, double r0, double b, double r) {
  // This test has to come first. With borders wider than half the shape, the inner rectangle is
  // inverted; every point then fails here, before std::clamp gets a lower bound above its upper
  // one, which is undefined.
  if (x < l || x >= r0 || y < t || y >= b) return false;
  // (cx, cy) is the nearest point of the rectangle shrunk by r. For a 60 x 60 box with r = 10, the
  // pixel centre (0.5, 0.5) is 9.5 away from (10, 10) both ways: 180.5 > 100, so it lies outside.
  // At (30.5, 0.5) only dy = 9.5 counts: 90.25 is inside.
  const double cx = std::clamp(x, l + r, r0 - r), cy = std::clamp(y, t + r, b - r);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}
}  // namespace

void ShapeControl::Paint(Bitmap& to, bool) const {
  // The corners are rounded by a fixed share of the shorter side.
  const double radius = std::min(width_, height_) / 6.0;
  const double l = left_, t = top_, r = left_ + width_, b = top_ + height_, bw = borderWidth;
  const Rect clip = Intersect(Bounds(), {0, 0, to.width, to.height});
  for (int y = clip.top; y < clip.bottom; ++y)
    for (int x = clip.left; x < clip.right; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      if (!InRounded(px, py, l, t, r, b, radius)) continue;
      // The inner outline's radius is smaller by the border width, so both share their corner
      // centres and the border stays equally thick round the bend. A 120 x 60 shape has radius 10;
      // with a border of 2 the inner radius is 8.
      const bool inner = InRounded(px, py, l + bw, t + bw, r - bw, b - bw, std::max(radius - bw, 0.0));
      // Without opaqueFill the inside is left untouched, and controls painted earlier stay visible
      // there.
      if (!inner)
        to.px[size_t(y) * size_t(to.width) + size_t(x)] = ToPixel(borderColor);
      else if (opaqueFill)
        to.px[size_t(y) * size_t(to.width) + size_t(x)] = ToPixel(fillColor);
    }
}

// ---- TextBox ----------------------------------------------------------------

void TextBox::SetFontSize(double points, int twipsPerPixelY) {
  fontSize_ = points;
  // A point is 20 twips: 12 points at 15 twips per pixel give 240 / 15 = 16 pixels. The measured
  // widths need no reset here, as BoundaryX compares fonts itself.
  fontPixels_ = std::max(1, RoundHalfEven(points * 20.0 / twipsPerPixelY));
  Changed();
}

Font& TextBox::TheFont() const { return GetFont(face, fontPixels_); }

// Builds starts_, the byte offset of each character plus one last entry for the end of the text.
// Characters of 1, 2 and 1 bytes give 0, 1, 3, 4; an empty text gives the single entry 0. The end
// entry lets a range's upper bound be looked up like its lower one.
void TextBox::IndexText() {
  starts_.clear();
  for (size_t at = 0; at < text_.size(); NextCharacter(text_, at)) starts_.push_back(uint32_t(at));
  starts_.push_back(uint32_t(text_.size()));
  // Marks the x positions as stale; BoundaryX measures them again when they are next needed.
  measuredWith_ = nullptr;
}

// Returns the x of each character boundary, counted from the start of the text: advances of 7 and
// 5 give 0, 7, 12. The table is kept until the text is indexed anew or TheFont returns another
// Font object. It runs parallel to starts_, which must hold at least its end entry.
const std::vector<int32_t>& TextBox::BoundaryX() const {
  Font& font = TheFont();
  if (measuredWith_ == &font) return boundaryX_;
  boundaryX_.resize(starts_.size());
  int32_t x = 0;
  size_t at = 0;
  for (size_t i = 0; i + 1 < starts_.size(); ++i) {
    boundaryX_[i] = x;
    x += CharAdvance(font, NextCharacter(text_, at));
  }
  boundaryX_.back() = x;
  measuredWith_ = &font;
  return boundaryX_;
}

// Finds the first boundary at or after x and compares it with the one before; a tie goes to the
// left. With boundaries 0, 7, 12, x = 3 gives index 0 and x = 4 gives index 1. Beyond the end it
// gives the last boundary, and a negative x gives the first.
size_t TextBox::NearestBoundary(int x) const {
  const std::vector<int32_t>& xs = BoundaryX();
  const size_t after = size_t(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
  if (after == xs.size()) return xs.size() - 1;
  if (after > 0 && x - xs[after - 1] <= xs[after] - x) return after - 1;
  return after;
}

// x0 is where the whole text's first boundary would lie, not where character from goes, because xs
// counts from the start of the text. The range must not run past the last character.
std::vector<PlacedChar> TextBox::Place(size_t from, size_t to, int x0) const {
  const std::vector<int32_t>& xs = BoundaryX();
  std::vector<PlacedChar> placed;
  size_t at = from < starts_.size() ? starts_[from] : text_.size();
  for (size_t i = from; i < to; ++i) placed.push_back({NextCharacter(text_, at), x0 + xs[i]});
  return placed;
}

// The repair comes before indexing, so that the tables and every later edit work on whole
// characters. Neither readOnly nor the KeyPress filter applies to text set this way.
void TextBox::SetText(const std::string& text) {
  text_ = RepairUtf8(text);
  IndexText();
  anchor_ = caret_ = 0;
  scroll_ = 0;
  Changed();
}

void TextBox::SetSelStart(size_t start) {
  anchor_ = caret_ = std::min(start, Length());
  Changed();
}

// Keeps the start of the selection and puts the caret at its far end, cut off at the end of the
// text: start 3 and length 10 in a text of 5 characters select 3 to 5.
void TextBox::SetSelLength(size_t length) {
  anchor_ = SelStart();
  caret_ = std::min(anchor_ + length, Length());
  Changed();
}

// Insertion, deletion and replacement all come through here: an empty selection inserts, an empty
// string deletes. The new text must be valid UTF-8 already; callers repair it. Replacing
// characters 1 to 3 of "abcd" by "X" turns starts_ from 0, 1, 2, 3, 4 into 0, 1, 3, 4 by erasing,
// then into 0, 1, 2, 3 by the byte shift of -1.
void TextBox::ReplaceSelection(const std::string& with) {
  const size_t from = SelStart(), to = from + SelLength();
  const uint32_t fromByte = starts_[from], toByte = starts_[to];
  text_.replace(fromByte, toByte - fromByte, with);
  // The tables change where the text did: the new characters' entries take
  // the old ones' room, and everything after them moves by the bytes and the
  // width that changed.
  const bool measured = measuredWith_ != nullptr;
  // Both values must be read before makeRoom moves the entries they come from.
  const int32_t x0 = measured ? boundaryX_[from] : 0, oldWidth = measured ? boundaryX_[to] - x0 : 0;
  const size_t after = from + CharacterCount(with);
  auto makeRoom = [&](auto& table) {
    if (after > to) table.insert(table.begin() + std::ptrdiff_t(to), after - to, 0);
    else table.erase(table.begin() + std::ptrdiff_t(after), table.begin() + std::ptrdiff_t(to));
  };
  makeRoom(starts_);
  // While unmeasured, boundaryX_ may have a length unrelated to starts_, so it is left alone until
  // BoundaryX rebuilds it.
  if (measured) makeRoom(boundaryX_);
  int32_t x = x0;
  size_t i = from;
  for (size_t at = 0; at < with.size(); ++i) {
    starts_[i] = fromByte + uint32_t(at);
    const char32_t c = NextCharacter(with, at);
    if (!measured) continue;
    boundaryX_[i] = x;
    // Uses the font the rest of the table was measured with, even if the box's font has changed
    // since. The table stays consistent, and BoundaryX then replaces it as a whole.
    x += CharAdvance(*measuredWith_, c);
  }
  const uint32_t byteShift = uint32_t(with.size()) - (toByte - fromByte);  // wraps like the sizes it moves
  for (i = after; i < starts_.size(); ++i) starts_[i] += byteShift;
  if (measured) {
    const int32_t widthShift = (x - x0) - oldWidth;
    for (i = after; i < boundaryX_.size(); ++i) boundaryX_[i] += widthShift;
  }
  anchor_ = caret_ = after;
  Changed();
}

// The unfinished text is kept apart from text_: Paint shows it at the caret, but the tables and
// the selection do not know it.
void TextBox::SetComposition(const std::string& utf8) {
  composition_ = readOnly ? std::string() : RepairUtf8(utf8);
  Changed();
}

// Arriving text ends the composition, even in a read-only box. Each character is filtered and
// inserted by itself, so the first accepted one replaces the selection and the rest follow it.
void TextBox::TypeText(const std::string& utf8) {
  composition_.clear();
  if (readOnly) return;
  for (const std::string& ch : Characters(RepairUtf8(utf8))) {
    // ASCII passes its own code to the filter; every other character a code
    // above the ASCII range, so that no filter rule can refuse it by mistake.
    int code = ch.size() == 1 ? static_cast<unsigned char>(ch[0]) : 0x100;
    const int typed = code;
    // The filter gets the code by reference: setting it to 0 drops the character and leaves the
    // selection as it was.
    if (KeyPress) KeyPress(code);
    if (code == 0) continue;
    // A changed code counts only within ASCII: 97 turned into 65 inserts "A". With any other
    // nonzero change the typed character goes in as it came.
    if (code != typed && code > 0 && code < 0x80)
      ReplaceSelection(std::string(1, static_cast<char>(code)));
    else
      ReplaceSelection(ch);
  }
}

// Returns true when the key belongs to the box, even if the filter or readOnly stopped its effect.
// Moving and selecting work in a read-only box as well.
bool TextBox::EditKey(int vk, int shift, const std::string& clipboard) {
  const size_t len = Length();
  const bool extend = (shift & kShiftMask) != 0;
  // With SHIFT held the anchor stays put, so the selection stretches between it and the caret.
  // Clamping to len lets VK_RIGHT pass caret_ + 1 at the end of the text.
  auto moveTo = [&](size_t to) {
    caret_ = std::min(to, len);
    if (!extend) anchor_ = caret_;
    Changed();
  };
  switch (vk) {
    case VK_LEFT:
      // Without SHIFT, an arrow key first collapses a selection to the side it points to: with 2
      // to 5 selected, left goes to 2 and right to 5.
      if (!extend && SelLength() > 0) return moveTo(SelStart()), true;
      return moveTo(caret_ > 0 ? caret_ - 1 : 0), true;
    case VK_RIGHT:
      if (!extend && SelLength() > 0) return moveTo(SelStart() + SelLength()), true;
      return moveTo(caret_ + 1), true;
    case VK_HOME: return moveTo(0), true;
    case VK_END: return moveTo(len), true;
    case VK_BACK: {
      // Backspace reaches the filter as character 8, which it can refuse by setting 0. VK_DELETE
      // below does not ask the filter.
      int code = 8;
      if (KeyPress) KeyPress(code);
      if (code == 0 || readOnly) return true;
      // With nothing selected, the character before the caret is selected first, so one
      // ReplaceSelection serves both cases. At the start of the text the range stays empty and
      // nothing is removed.
      if (SelLength() == 0 && caret_ > 0) anchor_ = caret_ - 1;
      ReplaceSelection("");
      return true;
    }
    case VK_DELETE:
      if (readOnly) return true;
      if (SelLength() == 0 && caret_ < len) anchor_ = caret_ + 1;
      ReplaceSelection("");
      return true;
    default: break;
  }
  const bool paste = ((shift & kCtrlMask) && vk == 'V') || ((shift & kShiftMask) && vk == VK_INSERT);
  if (!paste) return false;
  if (readOnly) return true;
  // Pasted text skips the character filter. A one-line box takes the first line only.
  std::string text = RepairUtf8(clipboard);
  if (!multiLine) text.erase(std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
  ReplaceSelection(text);
  return true;
}

// The form x of the text's first boundary: a margin of 2 pixels, less what has scrolled out. With
// left_ 10 and scroll_ 30 it is -18.
int TextBox::TextX() const { return left_ + 2 - scroll_; }

Rect TextBox::CaretRect() const {
  // Line breaks are worked out in Paint alone, so a multi-line box reports its whole area instead
  // of the caret's line.
  if (multiLine) return Bounds();
  const int x = TextX() + BoundaryX()[caret_];
  return {x, top_, x + 1, top_ + height_};
}

// x counts from the box's left edge. The margin and the scroll are taken off to get a position in
// the text: x = 20 with scroll_ 30 is 48 pixels into it. Clicks do not move the caret of a
// multi-line box.
void TextBox::MouseDown(int x, int) {
  if (multiLine) return;
  // The caret goes to the character boundary nearest the click.
  anchor_ = caret_ = NearestBoundary(x - (TextX() - left_));
  Changed();
}

void TextBox::Paint(Bitmap& to, bool focused) const {
  const Rect clip = Intersect(Bounds(), {0, 0, to.width, to.height});
  Fill(to, clip, ToPixel(backColor));
  Font& font = TheFont();
  const std::vector<int32_t>& xs = BoundaryX();
  const size_t count = Length();
  const size_t selFrom = SelStart(), selTo = SelStart() + SelLength();
  auto width = [&](size_t from, size_t end) { return xs[end] - xs[from]; };

  // Visual lines as character ranges: CR LF ends a line, and a line wider
  // than the box wraps at the last character that fits.
  struct Line {
    size_t from, to;
  };
  std::vector<Line> lines;
  if (!multiLine) {
    lines.push_back({0, count});
  } else {
    auto crlf = [&](size_t i) {
      return i + 1 < count && text_[starts_[i]] == '\r' && text_[starts_[i + 1]] == '\n';
    };
    size_t start = 0;
    // The loop runs to count inclusive so that the last line is closed too. "ab", CR LF, "cd"
    // gives the ranges 0 to 2 and 4 to 6, skipping both break characters. A text ending in CR LF
    // gets an empty last line; a lone CR or LF breaks nothing.
    for (size_t i = 0; i <= count; ++i) {
      if (i < count && !crlf(i)) continue;
      size_t from = start;
      // Each piece takes at least one character, so the loop ends even when a single character is
      // wider than the box. Five characters of 8 pixels in a box of 20 become pieces of 2, 2 and
      // 1.
      while (width(from, i) > width_ && i - from > 1) {
        size_t cut = from + 1;
        while (cut < i && width(from, cut + 1) <= width_) ++cut;
        lines.push_back({from, cut});
        from = cut;
      }
      lines.push_back({from, i});
      start = i + 2;
      ++i;
    }
  }

  // The composition's characters follow the caret by their own advances,
  // placed here from 0.
  std::vector<PlacedChar> composition;
  int compositionWidth = 0;
  for (size_t at = 0; at < composition_.size();) {
    const char32_t c = NextCharacter(composition_, at);
    composition.push_back({c, compositionWidth});
    compositionWidth += CharAdvance(font, c);
  }

  const int lineHeight = fontPixels_;
  const int textHeight = std::max(lineHeight, FontHeight(font));
  if (!multiLine) {
    // Keep the caret inside the box.
    const int caretX = xs[caret_] + compositionWidth;
    // The 4 pixels are the margin on both sides. In a box 100 wide with the caret at 150, scroll_
    // becomes 54 and the caret is drawn at left_ + 98. This has to happen before TextX is used for
    // x0 below.
    if (caretX - scroll_ > width_ - 4) scroll_ = caretX - (width_ - 4);
    if (caretX < scroll_) scroll_ = caretX;
  }
  const int firstY = multiLine ? top_ : top_ + (height_ - FontHeight(font)) / 2;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& line = lines[n];
    const int y = firstY + int(n) * lineHeight;
    if (y >= clip.bottom) break;
    // Taking off the line's own first boundary lets xs, which counts from the start of the text,
    // serve every line: a line that begins at 40 in a box at 10 gets x0 = -30.
    const int x0 = (multiLine ? left_ : TextX()) - xs[line.from];
    // Only what can show is drawn: the characters that reach into the box,
    // with one more on each side for ink beyond a character's advance.
    const auto lo = std::upper_bound(xs.begin() + std::ptrdiff_t(line.from), xs.begin() + std::ptrdiff_t(line.to) + 1, clip.left - x0);
    // lo is the first boundary right of the clip's left edge, so lo - 1 is the character lying
    // across it and lo - 2 the spare one. The max keeps the subtraction from going below line.from
    // or wrapping round.
    const size_t shownFrom = std::max(size_t(lo - xs.begin()), line.from + 2) - 2;
    const auto hi = std::lower_bound(xs.begin() + std::ptrdiff_t(line.from), xs.begin() + std::ptrdiff_t(line.to) + 1, clip.right - x0);
    const size_t shownTo = std::min(size_t(hi - xs.begin()) + 1, line.to);
    // Three runs: before, inside and after the selection; the selection shows
    // in the highlight colours while the box has the focus.
    size_t cuts[4] = {shownFrom, std::clamp(selFrom, shownFrom, shownTo), std::clamp(selTo, shownFrom, shownTo), shownTo};
    // Without the focus, everything falls into the first run and no selection is shown.
    if (!focused) cuts[1] = cuts[2] = shownTo;
    for (int run = 0; run < 3; ++run) {
      if (cuts[run + 1] <= cuts[run]) continue;
      COLORREF color = foreColor;
      if (run == 1) {
        Fill(to, Intersect(clip, {x0 + xs[cuts[1]], y, x0 + xs[cuts[2]], y + textHeight}), kHighlight);
        color = FromPixel(kHighlightText);
      }
      DrawChars(to, y, Place(cuts[run], cuts[run + 1], x0), color, font, clip);
    }
    // Where a line was wrapped, its end and the next line's start are the same index; the caret is
    // then drawn on the later line alone. After a CR LF the two differ, so the caret can stand at
    // the end of the earlier line.
    if (focused && caret_ >= line.from && caret_ <= line.to && (caret_ < line.to || n + 1 == lines.size() || lines[n + 1].from != line.to)) {
      int cx = x0 + xs[caret_];
      if (!composition_.empty()) {
        // The unfinished text covers what follows the caret, underlined.
        std::vector<PlacedChar> placed = composition;
        for (PlacedChar& p : placed) p.x += cx;
        Fill(to, Intersect(clip, {cx, y, cx + compositionWidth, y + textHeight}), ToPixel(backColor));
        DrawChars(to, y, placed, foreColor, font, clip);
        for (int ux = cx; ux < cx + compositionWidth; ++ux) Plot(to, ux, y + textHeight - 1, ToPixel(foreColor), clip);
        cx += compositionWidth;
      }
      for (int cy = y; cy < y + textHeight; ++cy) Plot(to, cx, cy, ToPixel(foreColor), clip);
    }
  }
}

// ---- CommandButton ----------------------------------------------------------

char CommandButton::AccessKey() const {
  // "S&ave" gives 'A', in upper case to match the virtual-key codes of letters. Without an "&", or
  // with it as the last character, the result is 0, which matches no letter key.
  const size_t amp = caption.find('&');
  if (amp == std::string::npos || amp + 1 >= caption.size()) return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
}

void CommandButton::MouseDown(int, int) {
  pressed_ = true;
  Changed();
}

void CommandButton::Paint(Bitmap& to, bool focused) const {
  const Rect clip = Intersect(Bounds(), {0, 0, to.width, to.height});
  Fill(to, clip, kButtonFace);
  Rect r = Bounds();
  auto frame = [&](const Rect& f, uint32_t topLeft, uint32_t bottomRight) {
    for (int x = f.left; x < f.right; ++x) {
      Plot(to, x, f.top, topLeft, clip);
      Plot(to, x, f.bottom - 1, bottomRight, clip);
    }
    for (int y = f.top; y < f.bottom; ++y) {
      Plot(to, f.left, y, topLeft, clip);
      Plot(to, f.right - 1, y, bottomRight, clip);
    }
  };
  const bool isDefault = parent_ && parent_->DefaultButton() == this;
  if (isDefault || focused) {
    frame(r, 0, 0);  // the default button's dark outline
    // The outline takes the outermost pixel, so the bevel moves in by one.
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  if (pressed_) {
    frame(r, kShadow, kShadow);
  } else {
    frame(r, kLight, kDarkShadow);
    frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kButtonFace, kShadow);
  }

  // The caption without its "&", the access letter underlined.
  std::string shown = caption;
  size_t underline = std::string::npos;
  const size_t amp = caption.find('&');
  if (amp != std::string::npos) {
    shown.erase(amp, 1);
    // Removing the "&" moves the access letter to the byte where the "&" stood: "E&xit" becomes
    // "Exit" with the underline at 1. A trailing "&" leaves underline equal to the length, and
    // nothing is underlined.
    underline = amp;
  }
  Font& font = GetFont(face, fontPixels);
  const int w = TextWidth(font, shown), h = FontHeight(font);
  const int shift = pressed_ ? 1 : 0;
  const int x = left_ + (width_ - w) / 2 + shift, y = top_ + (height_ - h) / 2 + shift;
  DrawText(to, x, y, shown, 0, font, clip);
  if (underline != std::string::npos && underline < shown.size()) {
    const std::string before = shown.substr(0, underline);
    const std::string letter = Characters(shown.substr(underline)).front();
    const int ux = x + TextWidth(font, before), uw = TextWidth(font, letter);
    for (int i = 0; i < uw; ++i) Plot(to, ux + i, y + h - 1, 0, clip);
  }
  if (focused) {
    // The focus mark: a dotted rectangle inside the bevel.
    const Rect f{left_ + 4, top_ + 4, left_ + width_ - 4, top_ + height_ - 4};
    for (int xx = f.left; xx < f.right; xx += 2) {
      Plot(to, xx, f.top, 0, clip);
      Plot(to, xx, f.bottom - 1, 0, clip);
    }
    for (int yy = f.top; yy < f.bottom; yy += 2) {
      Plot(to, f.left, yy, 0, clip);
      Plot(to, f.right - 1, yy, 0, clip);
    }
  }
}

// ---- DialogForm -------------------------------------------------------------

DialogForm::DialogForm(std::string caption, int clientWidth, int clientHeight)
    : caption_(std::move(caption)), clientW_(clientWidth), clientH_(clientHeight), image_(clientWidth, clientHeight, 0) {
  AllDialogForms().push_back(this);
}

DialogForm::~DialogForm() {
  auto& forms = AllDialogForms();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
}

// The form keeps a pointer and does not own the control. Later controls lie on top: Render paints
// in this order and ControlAt searches backwards. This is the reverse of Form::Add, where the
// topmost comes first.
void DialogForm::Add(DialogControl& control) {
  control.parent_ = this;
  controls_.push_back(&control);
}

void DialogForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_ >= 0) TheBackend().SetWindowCaption(window_, caption_);
}

void DialogForm::SetIcon(const Bitmap& icon) {
  icon_ = icon;
  iconSet_ = true;
  if (window_ >= 0) TheBackend().SetWindowIcon(window_, icon_);
}

// Takes the size with the frame and derives the client size: 400 x 300 with a top border of 30 and
// 4 on the other sides leaves 392 x 266. Without a window, the borders last stored are used. The
// image must be resized along with clientW_, which PaintInvalid uses as its row length.
void DialogForm::SetOuterSize(int width, int height) {
  outerW_ = width;
  outerH_ = height;
  if (window_ >= 0) TheBackend().WindowBorders(window_, borderTop_, borderLeft_, borderBottom_, borderRight_);
  clientW_ = std::max(outerW_ - borderLeft_ - borderRight_, 1);
  clientH_ = std::max(outerH_ - borderTop_ - borderBottom_, 1);
  image_.Resize(clientW_, clientH_, 0);
  if (window_ >= 0) TheBackend().ResizeWindow(window_, clientW_, clientH_);
  dirty_ = true;
}

void DialogForm::SetClientSize(int width, int height) {
  // An outer size of 0 means that the client size was asked for, so ApplyBorders will not
  // recompute it when the frame changes.
  outerW_ = outerH_ = 0;
  clientW_ = std::max(width, 1);
  clientH_ = std::max(height, 1);
  image_.Resize(clientW_, clientH_, 0);
  if (window_ >= 0) TheBackend().ResizeWindow(window_, clientW_, clientH_);
  dirty_ = true;
}

// Picks up frame sizes that become known or change after the window is shown, and fits the client
// area so that the outer size stays as asked. Unchanged borders end it early, so an Expose that
// follows the resize does not start another round.
void DialogForm::ApplyBorders() {
  if (window_ < 0) return;
  int t = 0, l = 0, b = 0, r = 0;
  TheBackend().WindowBorders(window_, t, l, b, r);
  if (t == borderTop_ && l == borderLeft_ && b == borderBottom_ && r == borderRight_) return;
  borderTop_ = t, borderLeft_ = l, borderBottom_ = b, borderRight_ = r;
  if (outerW_ <= 0) return;
  SetOuterSize(outerW_, outerH_);
  if (Resized) Resized();
}

void DialogForm::Show() {
  Backend& be = TheBackend();
  if (window_ < 0) {
    WindowSpec spec;
    spec.caption = caption_;
    spec.width = clientW_;
    spec.height = clientH_;
    spec.borderless = false;
    spec.inTaskbar = false;
    spec.centred = true;
    spec.alwaysOnTop = true;
    window_ = be.CreateWindow(spec);
    if (iconSet_) be.SetWindowIcon(window_, icon_);
    // A new window has neither the cursor nor the text input state of the one before, so the
    // remembered states are reset with it.
    shownCursor_ = nullptr;
    textInputOn_ = false;
  }
  destroyed_ = false;
  if (!visible_) {
    visible_ = true;
    be.ShowWindow(window_, true);
  }
  ApplyBorders();
  // Every Show puts the focus on the first control in tab order that can take it, even if the form
  // was already visible.
  focus_ = nullptr;
  for (DialogControl* c : tabOrder_)
    if (CanFocus(c)) {
      focus_ = c;
      break;
    }
  dirty_ = true;
  // Set before the callback, so that the FocusGained event of this showing does not run Activate a
  // second time.
  active_ = true;
  UpdateTextInput();
  if (Activate) Activate();
  PaintInvalid();
}

void DialogForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  active_ = false;
  pressed_ = nullptr;
  // Must follow visible_ = false: that is what makes it turn text input off, while the window is
  // still there.
  UpdateTextInput();
  TheBackend().ShowWindow(window_, false);
  KeyboardToMainWindow();
}

void DialogForm::DetachWindow() {
  window_ = -1;
  visible_ = active_ = textInputOn_ = false;
  pressed_ = nullptr;
  shownCursor_ = nullptr;
}

void DialogForm::MakeTopmost() {
  if (window_ >= 0 && visible_) TheBackend().RaiseWindow(window_);
}

void DialogForm::SetFocus(DialogControl* control) {
  if (!CanFocus(control)) return;
  focus_ = control;
  dirty_ = true;
  UpdateTextInput();
}

void DialogForm::SetDefault(CommandButton* button) {
  default_ = button;
  dirty_ = true;
}

void DialogForm::UpdateTextInput() {
  auto* box = dynamic_cast<TextBox*>(focus_);
  const bool want = visible_ && window_ >= 0 && box && !box->readOnly;
  // When text input is already on, the call is still made, because the focus may have moved to
  // another box and the input method needs the new caret rectangle.
  if (want == textInputOn_ && !want) return;
  textInputOn_ = want;
  if (window_ >= 0) {
    Rect caret = box ? box->CaretRect() : Rect{};
    TheBackend().TextInput(window_, want, caret);
  }
}

void DialogForm::HandleEvent(const InputEvent& e) {
  using K = InputEvent::Kind;
  switch (e.kind) {
    case K::Close:
      // The close box destroys the window; a later Show makes a new one.
      TheBackend().DestroyWindow(window_);
      // Comes after DestroyWindow, which still needs the id that this clears.
      DetachWindow();
      destroyed_ = true;
      KeyboardToMainWindow();
      break;
    case K::Expose:
      ApplyBorders();
      dirty_ = true;
      break;
    case K::FocusGained:
      ApplyBorders();
      if (visible_ && !active_) {
        active_ = true;
        if (Activate) Activate();
      }
      break;
    case K::FocusLost: active_ = false; break;
    case K::KeyDown:
      if (visible_) OnKeyDown(e.vk, e.shift);
      break;
    case K::TextInput:
      if (visible_) OnText(e.text);
      break;
    case K::TextEditing:
      if (auto* box = dynamic_cast<TextBox*>(focus_); box && visible_) {
        box->SetComposition(e.text);
        dirty_ = true;
      }
      break;
    case K::MouseMove:
    case K::MouseDown:
    case K::MouseUp:
      if (visible_) OnMouse(e);
      break;
    default: break;
  }
}

void DialogForm::ClickButton(CommandButton& b) {
  if (b.visible_ && b.Click) b.Click();
}

void DialogForm::MoveFocus(bool forward) {
  if (tabOrder_.empty()) return;
  const size_t n = tabOrder_.size();
  // Without a focused tab stop, going forward starts from the last index and so lands on the first
  // control; going back starts from 0 and lands on the last. The n steps come round to the
  // starting control itself, and adding n keeps the unsigned index from wrapping.
  size_t at = n - 1;
  for (size_t i = 0; i < n; ++i)
    if (tabOrder_[i] == focus_) at = i;
  if (!forward && !focus_) at = 0;
  for (size_t step = 1; step <= n; ++step) {
    DialogControl* c = tabOrder_[forward ? (at + step) % n : (at + n - step) % n];
    if (CanFocus(c)) {
      SetFocus(c);
      if (auto* box = dynamic_cast<TextBox*>(c)) {
        // Tabbing into a box selects its whole text.
        box->SetSelStart(0);
        box->SetSelLength(CharacterCount(box->Text()));
      }
      return;
    }
  }
}

void DialogForm::OnKeyDown(int vk, int shift) {
  if (KeyDown) KeyDown(vk, shift);
  // The form's KeyDown callback sees the key first and may hide the form; the key then goes no
  // further.
  if (!visible_) return;
  dirty_ = true;
  if ((shift & kAltMask) && vk >= 'A' && vk <= 'Z') {
    for (DialogControl* c : controls_)
      if (auto* b = dynamic_cast<CommandButton*>(c); b && b->visible_ && b->AccessKey() == vk) {
        SetFocus(b);
        ClickButton(*b);
        return;
      }
    // ALT with a letter ends here even if no button matches, so it never reaches the text box.
    return;
  }
  auto* button = dynamic_cast<CommandButton*>(focus_);
  auto* box = dynamic_cast<TextBox*>(focus_);
  switch (vk) {
    case VK_TAB: MoveFocus((shift & kShiftMask) == 0); return;
    case VK_RETURN:
      if (button) {
        ClickButton(*button);
        return;
      }
      // The box's filter sees ENTER first; then the default button takes it,
      // so one ENTER in the input box answers the dialog.
      if (box && box->KeyPress) {
        int code = 13;
        box->KeyPress(code);
        // Whatever the filter leaves in code, the default button is still clicked; hiding the form
        // is what stops it.
        if (!visible_) return;
      }
      if (default_) ClickButton(*default_);
      return;
    case VK_SPACE:
      // In a text box the space is not handled here: typed characters arrive as TextInput events
      // through OnText.
      if (button) ClickButton(*button);
      return;
    default: break;
  }
  if (box) {
    const bool paste = ((shift & kCtrlMask) && vk == 'V') || ((shift & kShiftMask) && vk == VK_INSERT);
    box->EditKey(vk, shift, paste ? TheBackend().ClipboardText() : std::string());
    // The key may have moved the caret, so the input method is told its new place.
    if (textInputOn_ && window_ >= 0) TheBackend().TextInput(window_, true, box->CaretRect());
  }
}

void DialogForm::OnText(const std::string& text) {
  if (auto* box = dynamic_cast<TextBox*>(focus_)) {
    box->TypeText(text);
    dirty_ = true;
  }
}

DialogControl* DialogForm::ControlAt(int x, int y) const {
  for (size_t i = controls_.size(); i-- > 0;)
    if (controls_[i]->visible_ && controls_[i]->Bounds().Contains(x, y)) return controls_[i];
  return nullptr;
}

void DialogForm::OnMouse(const InputEvent& e) {
  DialogControl* c = ControlAt(e.x, e.y);
  const Cursor* want = c && c->OwnPointer() ? nullptr : mouseIcon_;
  if (want != shownCursor_) {
    shownCursor_ = want;
    TheBackend().SetCursor(window_, want);
  }
  if (e.button != 1) return;
  if (e.kind == InputEvent::Kind::MouseDown) {
    pressed_ = c;
    if (!c) return;
    // A control that cannot take the focus leaves it where it was, but still gets the press.
    SetFocus(c);
    c->MouseDown(e.x - c->left_, e.y - c->top_);
  } else if (e.kind == InputEvent::Kind::MouseUp) {
    DialogControl* target = pressed_;
    // Cleared before Click runs, since the handler may hide the form or destroy its window.
    pressed_ = nullptr;
    if (auto* b = dynamic_cast<CommandButton*>(target)) {
      // The button springs back wherever the mouse is released, even if that is outside it and
      // makes no click.
      b->pressed_ = false;
      dirty_ = true;
    }
    // A click is a press and a release on the same control.
    if (target && target == c && target->Click) target->Click();
  }
}

void DialogForm::Render() {
  std::fill(image_.px.begin(), image_.px.end(), 0u);  // the black background
  // Each repaint draws all visible controls over a cleared image, so controls need not erase what
  // they showed before.
  for (const DialogControl* c : controls_)
    if (c->visible_) c->Paint(image_, c == focus_);
}

void DialogForm::PaintInvalid() {
  if (!visible_ || !dirty_ || window_ < 0) return;
  dirty_ = false;
  Render();
  const SurfacePixels s = TheBackend().Pixels(window_);
  if (!s.px) return;
  // The window system may have sized the window other than asked: copy only
  // what both the picture and the window's pixels hold.
  const int w = std::min(clientW_, s.width), h = std::min(clientH_, s.height);
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < h; ++y)
    std::copy_n(&image_.px[size_t(y) * size_t(clientW_)], w, s.px + size_t(y) * size_t(s.pitch));
  // Just the copied part is presented; a surface larger than the client area keeps its remaining
  // pixels.
  TheBackend().Present(window_, {{0, 0, w, h}});
}

}  // namespace platform
