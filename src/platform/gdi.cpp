/*
 * Draws in plain memory: bitmaps hold the pixels, and a context merely points at the bitmap it
 * draws into, next to the two colours used when monochrome meets colour. BitBlt clips, converts
 * between the bitmap kinds and combines source and destination through a raster operation, while
 * StretchDIBits does the same for 8-bit data that comes with its own colour table. Pixels are
 * 0x00RRGGBB inside and COLORREF at the interface, so colours are converted on the way in and out.
 * Contexts don't own bitmaps: select another one before deleting one that is in use. LoadPicture
 * is separate and builds a colour bitmap from a BMP file.
 */
#include "platform/gdi.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace platform {

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

// Squared distance between two colours, channel by channel. The largest result is 3 * 255 * 255 =
// 195075, so an int holds it.
int Distance2(uint32_t a, uint32_t b) {
  int dr = int((a >> 16) & 0xFF) - int((b >> 16) & 0xFF);
  int dg = int((a >> 8) & 0xFF) - int((b >> 8) & 0xFF);
  int db = int(a & 0xFF) - int(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// Linear search that stops at an exact match; of equally near colours the lowest index wins. The
// table must hold at least one colour, and at most 256 for the index to fit the result.
uint8_t NearestIndex(const std::vector<uint32_t>& colors, uint32_t p) {
  int best = 0;
  int bestD = Distance2(colors[0], p);
  for (int i = 1; i < int(colors.size()) && bestD > 0; ++i) {
    int d = Distance2(colors[i], p);
    if (d < bestD) {
      best = i;
      bestD = d;
    }
  }
  return static_cast<uint8_t>(best);
}

uint32_t Apply(uint32_t rop, uint32_t s, uint32_t d) {
  switch (rop) {
    case SRCAND: return s & d;
    case SRCPAINT: return s | d;
    // The inversion also sets the unused top byte, so the mask brings the result back to
    // 0x00RRGGBB. A white source leaves the destination as it is, a black one turns it white.
    case MERGEPAINT: return (~s | d) & kWhite;
    // An operation not listed here acts as a plain copy.
    default: return s;
  }
}

}  // namespace

// Takes the COLORREF as it is, with red in the low byte: pure red, 0x0000FF, gives "FF" and pure
// blue "FF0000".
std::string ColorText(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", c);
  return buf;
}

// An indexed bitmap ignores fill: it starts with all indices 0 and a table of 256 blacks, and its
// px stays empty. The other kinds leave bits and colors empty, so code has to check kind before it
// touches a buffer.
Bitmap::Bitmap(int w, int h, uint32_t fill, Kind k) : kind(k), width(w), height(h) {
  if (k == Kind::Indexed8) {
    bits.assign(size_t(Stride()) * size_t(h), 0);
    colors.assign(256, 0);
  } else {
    px.assign(size_t(w) * size_t(h), fill);
  }
}

uint32_t Bitmap::Read(int x, int y) const {
  // Indexed rows are stored bottom-up: with a height of 10, y = 0 lies in stored row 9. Neither
  // branch checks the coordinates, so callers clip first or ask Contains.
  if (kind == Kind::Indexed8) return colors[bits[size_t(height - 1 - y) * size_t(Stride()) + size_t(x)]];
  return px[size_t(y) * size_t(width) + size_t(x)];
}

// Keeps the top left part that both sizes share and gives new area the fill colour; negative sizes
// count as 0. The buffers are replaced, so pointers into the old ones end here.
void Bitmap::Resize(int w, int h, uint32_t fill) {
  if (w == width && h == height) return;
  // The copy below writes to px, which an indexed bitmap doesn't have, so a resized indexed bitmap
  // becomes a colour one. At an unchanged size it stays indexed.
  Bitmap next(std::max(w, 0), std::max(h, 0), fill, kind == Kind::Indexed8 ? Kind::Color : kind);
  for (int y = 0; y < std::min(h, height); ++y)
    for (int x = 0; x < std::min(w, width); ++x) next.px[size_t(y) * size_t(next.width) + size_t(x)] = Read(x, y);
  *this = std::move(next);
}

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop) {
  if (!dst || !src || !dst->bitmap || !src->bitmap) return false;
  Bitmap& d = *dst->bitmap;
  const Bitmap& s0 = *src->bitmap;
  // Clip the rectangle to both pictures.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  // Cutting one side moves the other along, so that pixels still pair up: sy = -3, y = 10, h = 20
  // becomes sy = 0, y = 13, h = 17.
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min({w, s0.width - sx, d.width - x});
  h = std::min({h, s0.height - sy, d.height - y});
  // Nothing left after clipping counts as success; false is kept for a missing context or bitmap.
  if (w <= 0 || h <= 0) return true;

  // A copy within one picture reads from a snapshot so the rows don't overlap.
  Bitmap snapshot;
  const Bitmap* sp = &s0;
  if (&s0 == &d) {
    snapshot = s0;
    sp = &snapshot;
  }
  const Bitmap& s = *sp;
  const uint32_t srcBk = ToPixel(src->bkColor);
  const uint32_t dstBk = ToPixel(dst->bkColor);
  const uint32_t dstText = ToPixel(dst->textColor);
  // Remembers the table search for each resulting colour. It lasts for this one call, during which
  // the destination's table doesn't change.
  std::unordered_map<uint32_t, uint8_t> nearest;

  for (int row = 0; row < h; ++row) {
    // Two colour bitmaps need no conversion, so whole rows are combined directly. Other pairs of
    // kinds go pixel by pixel below.
    if (s.kind == Bitmap::Kind::Color && d.kind == Bitmap::Kind::Color) {
      const uint32_t* sr = &s.px[size_t(sy + row) * size_t(s.width) + size_t(sx)];
      uint32_t* dr = &d.px[size_t(y + row) * size_t(d.width) + size_t(x)];
      switch (rop) {
        case SRCCOPY: std::memcpy(dr, sr, size_t(w) * 4); break;
        case SRCAND: for (int i = 0; i < w; ++i) dr[i] &= sr[i]; break;
        case SRCPAINT: for (int i = 0; i < w; ++i) dr[i] |= sr[i]; break;
        default: for (int i = 0; i < w; ++i) dr[i] = Apply(rop, sr[i], dr[i]); break;
      }
      continue;
    }
    for (int col = 0; col < w; ++col) {
      uint32_t sv = s.Read(sx + col, sy + row);
      // Colour to monochrome: the source's background colour becomes white.
      if (d.kind == Bitmap::Kind::Mono && s.kind != Bitmap::Kind::Mono) sv = sv == srcBk ? kWhite : 0;
      // Monochrome to colour: white takes the destination's background colour, black its text colour.
      if (s.kind == Bitmap::Kind::Mono && d.kind != Bitmap::Kind::Mono) sv = sv ? dstBk : dstText;
      if (d.kind == Bitmap::Kind::Indexed8) {
        uint8_t& slot = d.bits[size_t(d.height - 1 - (y + row)) * size_t(d.Stride()) + size_t(x + col)];
        // The operation works on colours, not on indices: the old index is looked up, combined,
        // and the result is brought back to the nearest table entry.
        uint32_t v = Apply(rop, sv, d.colors[slot]);
        auto it = nearest.find(v);
        if (it == nearest.end()) it = nearest.emplace(v, NearestIndex(d.colors, v)).first;
        slot = it->second;
      } else {
        uint32_t& dv = d.px[size_t(y + row) * size_t(d.width) + size_t(x + col)];
        dv = Apply(rop, sv, dv);
      }
    }
  }
  return true;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  if (!dc || !dc->bitmap || !dc->bitmap->Contains(x, y)) return CLR_INVALID;
  return FromPixel(dc->bitmap->Read(x, y));
}

namespace {
// A new memory context starts with a 1x1 monochrome bitmap, as the system gives it.
Bitmap g_stockMono(1, 1, 0, Bitmap::Kind::Mono);
}  // namespace

// The context passed in is not used. New contexts share the one stock bitmap, so a drawing made
// before SelectObject shows up in other contexts that still hold it.
HDC CreateCompatibleDC(HDC) {
  auto* dc = new DC;
  dc->bitmap = &g_stockMono;
  return dc;
}

// Frees the context alone; the bitmap selected into it stays with its owner.
bool DeleteDC(HDC dc) {
  delete dc;
  return dc != nullptr;
}

// The bits are copied, and the caller frees the bitmap with DeleteObject. Without bits the bitmap
// starts black.
HBITMAP CreateBitmap(int w, int h, unsigned planes, unsigned bitsPerPixel, const void* bits) {
  const bool mono = planes * bitsPerPixel == 1;
  auto* b = new Bitmap(w, h, 0, mono ? Bitmap::Kind::Mono : Bitmap::Kind::Color);
  if (bits && mono) {
    // Rows of 1-bit pixels, each padded to 16 bits, most significant bit first.
    const auto* p = static_cast<const uint8_t*>(bits);
    // A width of 17 gives (17 + 15) / 16 * 2 = 4 bytes per row.
    const int stride = ((w + 15) / 16) * 2;
    for (int yy = 0; yy < h; ++yy)
      for (int xx = 0; xx < w; ++xx)
        if (p[yy * stride + xx / 8] & (0x80 >> (xx % 8))) b->px[size_t(yy) * size_t(w) + size_t(xx)] = kWhite;
  } else if (bits) {
    // Copies whole 32-bit pixels, so bits must hold w * h of them, top row first, as 0x00RRGGBB.
    std::memcpy(b->px.data(), bits, b->px.size() * 4);
  }
  return b;
}

// Hands back the previous bitmap so that the caller can select it again later. A null result means
// nothing was changed.
HBITMAP SelectObject(HDC dc, HBITMAP bmp) {
  if (!dc || !bmp) return nullptr;
  HBITMAP old = dc->bitmap;
  dc->bitmap = bmp;
  return old;
}

bool DeleteObject(HBITMAP bmp) {
  // The stock bitmap is a static object and contexts may still point at it, so it is refused.
  if (!bmp || bmp == &g_stockMono) return false;
  delete bmp;
  return true;
}

// Takes effect in later BitBlt calls between monochrome and other kinds. The context must not be
// null.
COLORREF SetBkColor(HDC dc, COLORREF c) {
  COLORREF old = dc->bkColor;
  dc->bkColor = c;
  return old;
}

COLORREF SetTextColor(HDC dc, COLORREF c) {
  COLORREF old = dc->textColor;
  dc->textColor = c;
  return old;
}

namespace {
// The colour table as 32-bit pixels, so that drawing an index is one look-up.
std::array<uint32_t, 256> TableOf(const BITMAPINFO* info) {
  std::array<uint32_t, 256> t;
  for (size_t i = 0; i < 256; ++i) {
    const RGBQUAD& q = info->bmiColors[i];
    t[i] = (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
  }
  return t;
}
}  // namespace

// Accepts 8-bit sections alone. The colour table is copied, so later changes to info don't reach
// the bitmap.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, unsigned, void** bits, void*, uint32_t) {
  if (!info || info->bmiHeader.biBitCount != 8 || info->bmiHeader.biWidth <= 0) return nullptr;
  const int h = std::abs(info->bmiHeader.biHeight);
  auto* b = new Bitmap(info->bmiHeader.biWidth, h, 0, Bitmap::Kind::Indexed8);
  const std::array<uint32_t, 256> table = TableOf(info);
  b->colors.assign(table.begin(), table.end());
  // The caller writes indices straight into the bitmap's own buffer, in rows of Stride() bytes
  // with the bottom row first. The pointer ends with the bitmap, or when Resize replaces the
  // buffer.
  if (bits) *bits = b->bits.data();
  return b;
}

int StretchDIBits(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                  const void* bits, const BITMAPINFO* info, unsigned, uint32_t rop) {
  if (!dc || !dc->bitmap || !bits || !info || info->bmiHeader.biBitCount != 8 || wd <= 0 || hd <= 0 ||
      ws <= 0 || hs <= 0)
    return 0;
  Bitmap& d = *dc->bitmap;
  if (d.kind != Bitmap::Kind::Color) return 0;
  const auto* src = static_cast<const uint8_t*>(bits);
  const int sw = info->bmiHeader.biWidth;
  const int sh = std::abs(info->bmiHeader.biHeight);
  const bool bottomUp = info->bmiHeader.biHeight > 0;
  // Source rows are padded to 4 bytes: a width of 10 takes 12.
  const int stride = (sw + 3) & ~3;
  const std::array<uint32_t, 256> table = TableOf(info);
  // Drawn 1:1 as a plain copy, as the title fade draws every step: the
  // columns inside both pictures once, then one look-up per pixel.
  const bool plainCopy = wd == ws && hd == hs && rop == SRCCOPY;
  // With xd = -3 and xs = 0 the first three columns lie left of the destination, so copying starts
  // at column 3.
  const int colFrom = std::max({0, -xd, -xs});
  const int colTo = std::min({wd, d.width - xd, sw - xs});
  for (int row = 0; row < hd; ++row) {
    const int dy = yd + row;
    // Takes the nearest source row, rounding down: two rows stretched to four give 0, 0, 1, 1. The
    // product is 64-bit so that large sizes don't overflow.
    const int sy = ys + int(int64_t(row) * hs / hd);
    if (dy < 0 || dy >= d.height || sy < 0 || sy >= sh) continue;
    // ys counts from the picture's top in both storage orders; the flip happens here.
    const uint8_t* sr = src + size_t(bottomUp ? sh - 1 - sy : sy) * size_t(stride);
    uint32_t* dr = &d.px[size_t(dy) * size_t(d.width)];
    if (plainCopy) {
      for (int col = colFrom; col < colTo; ++col) dr[xd + col] = table[sr[xs + col]];
      continue;
    }
    for (int col = 0; col < wd; ++col) {
      const int dx = xd + col;
      const int sx = xs + int(int64_t(col) * ws / wd);
      if (dx < 0 || dx >= d.width || sx < 0 || sx >= sw) continue;
      dr[dx] = Apply(rop, table[sr[sx]], dr[dx]);
    }
  }
  // The full requested height is returned even when part of it was clipped away; 0 means the call
  // was refused.
  return hd;
}

namespace {
// Assembles the value byte by byte, independent of the machine's byte order and alignment. The
// caller must know that at + 3 lies inside the buffer.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
}  // namespace

Bitmap LoadPicture(const std::string& path) {
  // Opened at the end, so that tellg gives the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) throw std::runtime_error("cannot open picture " + path);
  std::vector<uint8_t> b(size_t(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(b.data()), std::streamsize(b.size()));
  if (!in) throw std::runtime_error("cannot read picture " + path);
  auto bad = [&](const char* why) { return std::runtime_error("bad picture " + path + ": " + why); };
  // The two headers take 14 + 40 bytes, which covers each fixed field read below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') throw bad("not a BMP file");
  const uint32_t offset = Le32(b, 10);
  const uint32_t headerSize = Le32(b, 14);
  const int32_t w = int32_t(Le32(b, 18));
  const int32_t hRaw = int32_t(Le32(b, 22));
  const uint16_t bpp = Le16(b, 28);
  const uint32_t compression = Le32(b, 30);
  if (w <= 0 || hRaw == 0 || w > 8192 || std::abs(hRaw) > 8192) throw bad("size out of range");
  if (compression != 0 || (bpp != 24 && bpp != 8)) throw bad("only uncompressed 8-bit and 24-bit pictures");
  const int h = std::abs(hRaw);
  // Rows are padded to 4 bytes: a 24-bit row of 5 pixels has 15 bytes and takes 16.
  const size_t stride = (size_t(w) * bpp / 8 + 3) & ~size_t(3);
  // The offset is compared first, since the unsigned subtraction would wrap if it lay past the
  // end.
  if (offset > b.size() || b.size() - offset < stride * size_t(h)) throw bad("truncated pixel data");
  std::vector<uint32_t> table;
  if (bpp == 8) {
    uint32_t used = Le32(b, 46);
    // A count of 0 stands for the full 256 colours.
    if (used == 0 || used > 256) used = 256;
    const size_t at = 14 + headerSize;
    // The table has to end before the pixels begin, and their offset is already known to lie
    // within the file.
    if (at + used * 4 > offset) throw bad("truncated colour table");
    for (uint32_t i = 0; i < used; ++i)
      table.push_back(uint32_t(b[at + i * 4 + 2]) << 16 | uint32_t(b[at + i * 4 + 1]) << 8 | b[at + i * 4]);
    // A shorter table is filled up with black, so that a pixel byte beyond it still finds an
    // entry.
    table.resize(256, 0);
  }
  Bitmap pic(w, h);
  for (int y = 0; y < h; ++y) {
    // A positive height means the bottom row comes first: with h = 10, y = 0 reads stored row 9.
    const size_t row = offset + size_t(hRaw > 0 ? h - 1 - y : y) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t v;
      if (bpp == 8) {
        v = table[b[row + size_t(x)]];
      } else {
        const size_t p = row + size_t(x) * 3;
        v = uint32_t(b[p + 2]) << 16 | uint32_t(b[p + 1]) << 8 | b[p];
      }
      pic.px[size_t(y) * size_t(w) + size_t(x)] = v;
    }
  }
  return pic;
}

}  // namespace platform
