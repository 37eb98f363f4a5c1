#include "platform/scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/second_thread.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARNELL_SCALER_AVX2 1
#endif

namespace platform {

namespace {

// a and b blended by v / 128 of b, each channel of 0x00RRGGBB alike: the
// sums that the vector code's multiply-adds make, so both agree.
inline uint32_t Blend128(uint32_t a, uint32_t b, uint32_t v) {
  const uint32_t u = 128 - v;
  return ((((a & 0xFF00FF) * u + (b & 0xFF00FF) * v) >> 7) & 0xFF00FF) |
         ((((a & 0x00FF00) * u + (b & 0x00FF00) * v) >> 7) & 0x00FF00);
}

// A weight of the second pixel in 1/128, from 1/256.
inline int Weight128(int w256) { return (w256 + 1) >> 1; }

// Two rows blended byte by byte by v / 128 of b, the same sums as Blend128.
void BlendRowsPlain(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t count, uint16_t v) {
  const uint16_t u = uint16_t(128 - v);
  for (size_t i = 0; i < count; ++i) out[i] = uint8_t(uint16_t(a[i] * u + b[i] * v) >> 7);
}

#ifdef TARNELL_SCALER_AVX2
// The multiply-add of byte pairs: (a, b) bytes by (u, v) weights, in 1/128.
__attribute__((target("avx2"))) inline __m256i Weigh(__m256i pairs, __m256i weights) {
  return _mm256_srli_epi16(_mm256_maddubs_epi16(pairs, weights), 7);
}

// Four screen columns of two frame rows: each lane loads its 4 frame
// pixels, the in-lane shuffle pairs up its two columns' bytes per channel,
// and the multiply-add weighs them. The rows share the quad's tables.
struct TwoQuads {
  __m256i a, b;
};
__attribute__((target("avx2"))) inline TwoQuads AcrossQuad(const uint32_t* rowA, const uint32_t* rowB,
                                                           const int* base, const void* quads, int q) {
  const __m256i* t = static_cast<const __m256i*>(quads) + 2 * size_t(q);
  const __m256i picks = _mm256_load_si256(t), weights = _mm256_load_si256(t + 1);
  const int* at = base + 2 * size_t(q);
  auto One = [&](const uint32_t* row) __attribute__((target("avx2"))) {
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at[0]));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + at[1]));
    const __m256i px = _mm256_inserti128_si256(_mm256_castsi128_si256(lo), hi, 1);
    return Weigh(_mm256_shuffle_epi8(px, picks), weights);
  };
  return {One(rowA), One(rowB)};
}

// Quads q0 (even) to q1 of frame rows a and b; the outs have room for whole
// quads. Only a last quad of odd count stands alone, holding its 4 columns in order.
__attribute__((target("avx2"))) void AcrossAvx2(const uint32_t* rowA, const uint32_t* rowB, uint32_t* outA,
                                                uint32_t* outB, const int* base, const void* quads, int q0, int q1) {
  int q = q0;
  for (; q + 1 < q1; q += 2) {
    const TwoQuads x = AcrossQuad(rowA, rowB, base, quads, q), y = AcrossQuad(rowA, rowB, base, quads, q + 1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(outA + 4 * (q - q0)), _mm256_packus_epi16(x.a, y.a));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(outB + 4 * (q - q0)), _mm256_packus_epi16(x.b, y.b));
  }
  if (q < q1) {
    const TwoQuads x = AcrossQuad(rowA, rowB, base, quads, q);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(outA + 4 * (q - q0)),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(x.a, x.a), 0x08)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(outB + 4 * (q - q0)),
                     _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(x.b, x.b), 0x08)));
  }
}

// Two rows blended: their bytes interleaved into (a, b) pairs and weighed
// by (u, v); unpacking and packing both work per lane, so the order holds.
__attribute__((target("avx2"))) void BlendRowsAvx2(const uint8_t* a, const uint8_t* b, uint8_t* out, size_t count,
                                                   uint16_t v) {
  const __m256i weights = _mm256_set1_epi16(int16_t((v << 8) | (128 - v)));
  size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
    const __m256i y = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
    const __m256i lo = Weigh(_mm256_unpacklo_epi8(x, y), weights);
    const __m256i hi = Weigh(_mm256_unpackhi_epi8(x, y), weights);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
  }
  BlendRowsPlain(a + i, b + i, out + i, count - i, v);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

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
  MakeColumnQuads();
  copyRow_.assign(size_t(frameH), -1);
  for (int dy = h - 1; dy >= 0; --dy) {
    const int v = Weight128(rows_.weight[size_t(dy)]);
    if (v == 0) copyRow_[size_t(rows_.first[size_t(dy)])] = dy;
    if (v == 128) copyRow_[size_t(rows_.second[size_t(dy)])] = dy;
  }
  return true;
}

void FrameScaler::MakeColumnQuads() {
  const int w = int(cols_.first.size());
  const int count = (w + 3) / 4, paired = count & ~1;
  quadBase_.assign(2 * size_t(count), 0);
  quads_.assign(size_t(count), Quad{});
  vectorFits_ = frameW_ >= 4;
  for (int q = 0; q < count && vectorFits_; ++q) {
    // The first column of each lane: see Quad.
    const int g = 8 * (q / 2), odd = 2 * (q % 2);
    const int lanes[2] = {q < paired ? g + odd : 4 * q, q < paired ? g + 4 + odd : 4 * q + 2};
    for (int lane = 0; lane < 2 && vectorFits_; ++lane) {
      // Past the width, the last quad repeats the last column.
      const int base = std::max(0, std::min(cols_.first[size_t(std::min(lanes[lane], w - 1))], frameW_ - 4));
      quadBase_[2 * size_t(q) + size_t(lane)] = base;
      for (int k = 0; k < 2; ++k) {
        const size_t c = size_t(std::min(lanes[lane] + k, w - 1));
        int a = cols_.first[c], b = cols_.second[c], wa, wb;
        const int v = Weight128(cols_.weight[c]);
        if (v == 0 || v == 128) {
          a = b = v == 0 ? a : b;
          wa = wb = 64;
        } else {
          wa = 128 - v;
          wb = v;
        }
        if (a - base < 0 || a - base > 3 || b - base < 0 || b - base > 3) {
          vectorFits_ = false;  // a strong shrink: the plain loop serves
          break;
        }
        for (int ch = 0; ch < 4; ++ch) {
          const size_t at = 16 * size_t(lane) + 8 * size_t(k) + 2 * size_t(ch);
          quads_[size_t(q)].picks[at] = uint8_t(4 * (a - base) + ch);
          quads_[size_t(q)].picks[at + 1] = uint8_t(4 * (b - base) + ch);
          quads_[size_t(q)].weights[at] = uint8_t(wa);
          quads_[size_t(q)].weights[at + 1] = uint8_t(wb);
        }
      }
    }
  }
}

bool FrameScaler::UseVectorCode() const {
#ifdef TARNELL_SCALER_AVX2
  return vectorAllowed_ && vectorFits_ && HasAvx2();
#else
  return false;
#endif
}

// Screen columns x0 to x1 (x0 a multiple of 8; x1 too, or the width) of
// frame rows a and b, which may be the same row.
void FrameScaler::ScaleRowsAcross(const uint32_t* a, const uint32_t* b, uint32_t* outA, uint32_t* outB, int x0,
                                  int x1) const {
#ifdef TARNELL_SCALER_AVX2
  if (UseVectorCode()) {
    AcrossAvx2(a, b, outA, outB, quadBase_.data(), quads_.data(), x0 / 4, (x1 + 3) / 4);
    return;
  }
#endif
  const int* c0 = cols_.first.data();
  const int* c1 = cols_.second.data();
  const int* w = cols_.weight.data();
  for (int dx = x0; dx < x1; ++dx) {
    const uint32_t v = uint32_t(Weight128(w[dx]));
    outA[dx - x0] = Blend128(a[c0[dx]], a[c1[dx]], v);
    outB[dx - x0] = Blend128(b[c0[dx]], b[c1[dx]], v);
  }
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
  // A large update is shared with a second thread, by screen rows.
  if (int64_t(x1 - x0) * (y1 - y0) >= kWorthASecondThread && threadsAllowed_) {
    const int mid = y0 + (y1 - y0) / 2;
    RunBeside([&] { ScaleRows(frame, framePitch, screen, screenPitch, x0, x1, y0, mid); },
              [&] { ScaleRows(frame, framePitch, screen, screenPitch, x0, x1, mid, y1); });
  } else {
    ScaleRows(frame, framePitch, screen, screenPitch, x0, x1, y0, y1);
  }
  return {place_.left + x0, place_.top + y0, place_.left + x1, place_.top + y1};
}

// Screen columns x0 to x1 of screen rows y0 to y1 (of the scaled frame).
void FrameScaler::ScaleRows(const uint32_t* frame, int framePitch, uint32_t* screen, int screenPitch, int x0, int x1,
                            int y0, int y1) const {
  // Each frame row is scaled across once, two rows at a time, straight into
  // the screen row that is a copy of it, or else into one of four slots; a
  // screen row that blends two reads them from there. Rows across start at
  // a multiple of 8, as the vector code takes columns by eights; the columns
  // next to r that this writes read only frame pixels outside r, so they
  // get the values the screen holds already.
  const int w = int(cols_.first.size());
  const int ax0 = x0 & ~7, ax1 = std::min(w, (x1 + 7) & ~7);
  const size_t n = size_t(x1 - x0), lead = size_t(x0 - ax0);
  const bool vector = UseVectorCode();
  // The vector code writes whole quads: past the width they would reach the bar.
  const bool direct = !vector || ax1 % 4 == 0;
  const int lastRow = rows_.second[size_t(y1 - 1)];
  // Aligned to 32 bytes, so that no store of a row across straddles two cache lines.
  const size_t room = (size_t(ax1 - ax0) + 3 + 7) & ~size_t(7);
  std::vector<uint32_t> store(4 * room + 8);
  uint32_t* const slots = store.data() + ((-reinterpret_cast<uintptr_t>(store.data()) & 31) / 4);
  auto Home = [&](int sy) -> uint32_t* {
    const int dy = copyRow_[size_t(sy)];
    if (direct && dy >= y0 && dy < y1)
      return screen + size_t(place_.top + dy) * size_t(screenPitch) + size_t(place_.left + ax0);
    return slots + size_t(sy % 4) * room;
  };
  // Rows are needed in order, and the two a screen row needs were scaled in
  // the last two pairs; a slot's row is then 4 rows before any row in use.
  int pairs[2] = {-2, -2};
  auto Across = [&](int sy) -> const uint32_t* {
    if (sy != pairs[0] && sy != pairs[0] + 1 && sy != pairs[1] && sy != pairs[1] + 1) {
      const int next = std::min(sy + 1, lastRow);
      ScaleRowsAcross(frame + size_t(sy) * size_t(framePitch), frame + size_t(next) * size_t(framePitch), Home(sy),
                      Home(next), ax0, ax1);
      pairs[0] = pairs[1];
      pairs[1] = sy;
    }
    return Home(sy) + lead;
  };
  for (int dy = y0; dy < y1; ++dy) {
    const int s0 = rows_.first[size_t(dy)], s1 = rows_.second[size_t(dy)], wy = rows_.weight[size_t(dy)];
    uint32_t* out = screen + size_t(place_.top + dy) * size_t(screenPitch) + size_t(place_.left + x0);
    if (const int v = Weight128(wy); v == 0 || v == 128) {
      const uint32_t* from = Across(v == 0 ? s0 : s1);
      if (from != out) std::memcpy(out, from, n * 4);
    } else {
      const uint8_t* a = reinterpret_cast<const uint8_t*>(Across(s0));
      const uint8_t* b = reinterpret_cast<const uint8_t*>(Across(s1));
      uint8_t* to = reinterpret_cast<uint8_t*>(out);
#ifdef TARNELL_SCALER_AVX2
      if (vector) {
        BlendRowsAvx2(a, b, to, n * 4, uint16_t(v));
      } else
#endif
        BlendRowsPlain(a, b, to, n * 4, uint16_t(v));
    }
  }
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
