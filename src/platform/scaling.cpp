#include "platform/scaling.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// a and b blended by v / 256 of b, each channel of 0x00RRGGBB alike; by 0
// it is a exactly. No shortcuts, so the compiler can do several at a time.
inline uint32_t Blend(uint32_t a, uint32_t b, uint32_t v) {
  const uint32_t u = 256 - v;
  return ((((a & 0xFF00FF) * u + (b & 0xFF00FF) * v) >> 8) & 0xFF00FF) |
         ((((a & 0x00FF00) * u + (b & 0x00FF00) * v) >> 8) & 0x00FF00);
}

// Two rows blended byte by byte, the same sums as Blend's: a * (256 - v) +
// b * v stays within 16 bits, so the compiler takes many bytes a step.
void BlendBytes(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t count, uint16_t v) {
  const uint16_t u = uint16_t(256 - v);
  for (size_t i = 0; i < count; ++i) out[i] = uint8_t(uint16_t(a[i] * u + b[i] * v) >> 8);
}

int FloorDiv(int64_t a, int64_t b) { return int(a >= 0 ? a / b : -((-a + b - 1) / b)); }

}  // namespace

bool FrameScaler::Setup(int frameW, int frameH, int screenW, int screenH) {
  if (frameW == frameW_ && frameH == frameH_ && screenW == screenW_ && screenH == screenH_) return false;
  frameW_ = frameW;
  frameH_ = frameH;
  screenW_ = screenW;
  screenH_ = screenH;
  int w, h;
  if (int64_t(screenW) * frameH <= int64_t(screenH) * frameW) {
    w = screenW;
    h = int((int64_t(screenW) * frameH + frameW / 2) / frameW);
  } else {
    h = screenH;
    w = int((int64_t(screenH) * frameW + frameH / 2) / frameH);
  }
  w = std::max(w, 1);
  h = std::max(h, 1);
  place_ = {(screenW - w) / 2, (screenH - h) / 2, (screenW - w) / 2 + w, (screenH - h) / 2 + h};
  // The whole factor at or above the scale.
  factor_ = std::max({1, (w + frameW - 1) / frameW, (h + frameH - 1) / frameH});
  filtered_ = w != frameW * factor_ || h != frameH * factor_;
  MakeTaps(cols_, frameW, w, factor_);
  MakeTaps(rows_, frameH, h, factor_);
  return true;
}

void FrameScaler::MakeTaps(Taps& t, int frameLen, int screenLen, int factor) {
  t.first.resize(size_t(screenLen));
  t.second.resize(size_t(screenLen));
  t.weight.resize(size_t(screenLen));
  const int64_t big = int64_t(frameLen) * factor;  // the whole-factor picture's length
  for (int d = 0; d < screenLen; ++d) {
    // The middle of screen pixel d on the whole-factor picture, in 1/256 of
    // its pixels, less half a pixel: the two pixels around it blend.
    const int64_t at = ((2 * d + 1) * big * 256) / (2 * int64_t(screenLen)) - 128;
    int64_t i = at >= 0 ? at / 256 : -1;
    int w = int(at - i * 256);
    int64_t j = i + 1;
    if (i < 0) i = 0, w = 0;
    if (j >= big) j = big - 1;
    t.first[size_t(d)] = int(i / factor);
    t.second[size_t(d)] = int(j / factor);
    if (t.first[size_t(d)] == t.second[size_t(d)]) w = 0;
    t.weight[size_t(d)] = w;
  }
}

Rect FrameScaler::Scale(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch,
                        const Rect& r0) const {
  const Rect r = Intersect(r0, {0, 0, frameW_, frameH_});
  if (r.Empty()) return {};
  // The screen pixels that read from r: taps are in order, so a range.
  auto span = [](const Taps& t, int from, int to) {
    const int a = int(std::lower_bound(t.second.begin(), t.second.end(), from) - t.second.begin());
    const int b = int(std::lower_bound(t.first.begin(), t.first.end(), to) - t.first.begin());
    return std::make_pair(a, b);
  };
  const std::pair<int, int> xs = span(cols_, r.left, r.right), ys = span(rows_, r.top, r.bottom);
  const int x0 = xs.first, x1 = xs.second, y0 = ys.first, y1 = ys.second;
  if (x0 >= x1 || y0 >= y1) return {};
  // Each frame row is scaled across once, into one of two rows kept; a
  // screen row is one of them, a blend of both, or the row above again.
  const size_t n = size_t(x1 - x0);
  std::vector<uint32_t> across[2] = {std::vector<uint32_t>(n), std::vector<uint32_t>(n)};
  int held[2] = {-1, -1};
  auto Across = [&](int sy, int slot) -> const uint32_t* {
    if (held[slot] == sy) return across[slot].data();
    if (held[1 - slot] == sy) {
      std::swap(across[0], across[1]);
      std::swap(held[0], held[1]);
      return across[slot].data();
    }
    const uint32_t* row = frame + size_t(sy) * size_t(framePitch);
    uint32_t* out = across[slot].data();
    // No test of the weight: columns of weight 0 and others alternate, and a
    // branch the processor cannot guess costs more than the blend (by 0 it
    // gives the first pixel exactly).
    const int* c0 = cols_.first.data();
    const int* c1 = cols_.second.data();
    const int* w = cols_.weight.data();
    for (int dx = x0; dx < x1; ++dx) out[dx - x0] = Blend(row[c0[dx]], row[c1[dx]], uint32_t(w[dx]));
    held[slot] = sy;
    return out;
  };
  const uint32_t* above = nullptr;
  for (int dy = y0; dy < y1; ++dy) {
    const int s0 = rows_.first[size_t(dy)], s1 = rows_.second[size_t(dy)], wy = rows_.weight[size_t(dy)];
    uint32_t* out = screen + size_t(place_.top + dy) * size_t(screenPitch) + size_t(place_.left + x0);
    if (above && dy > y0 && s0 == rows_.first[size_t(dy - 1)] && s1 == rows_.second[size_t(dy - 1)] &&
        wy == rows_.weight[size_t(dy - 1)]) {
      std::memcpy(out, above, n * 4);
    } else if (wy == 0) {
      std::memcpy(out, Across(s0, 0), n * 4);
    } else {
      const uint32_t* a = Across(s0, 0);
      const uint32_t* b = Across(s1, 1);
      BlendBytes(reinterpret_cast<const uint8_t*>(a), reinterpret_cast<const uint8_t*>(b),
                 reinterpret_cast<uint8_t*>(out), n * 4, uint16_t(wy));
    }
    above = out;
  }
  return {place_.left + x0, place_.top + y0, place_.left + x1, place_.top + y1};
}

void FrameScaler::ScaleAll(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch) const {
  for (int y = 0; y < screenH_; ++y) std::fill_n(screen + size_t(y) * size_t(screenPitch), screenW_, 0u);
  Scale(frame, framePitch, screen, screenPitch, {0, 0, frameW_, frameH_});
}

void FrameScaler::ToFrame(int& x, int& y) const {
  if (place_.Empty()) return;  // nothing scaled yet
  const int w = place_.right - place_.left, h = place_.bottom - place_.top;
  // The frame pixel under the screen pixel's middle.
  x = FloorDiv((2 * int64_t(x - place_.left) + 1) * frameW_, 2 * int64_t(w));
  y = FloorDiv((2 * int64_t(y - place_.top) + 1) * frameH_, 2 * int64_t(h));
}

void FrameScaler::ToScreen(int& x, int& y) const {
  if (place_.Empty()) return;
  const int w = place_.right - place_.left, h = place_.bottom - place_.top;
  x = place_.left + FloorDiv((2 * int64_t(x) + 1) * w, 2 * int64_t(frameW_));
  y = place_.top + FloorDiv((2 * int64_t(y) + 1) * h, 2 * int64_t(frameH_));
}

}  // namespace platform
