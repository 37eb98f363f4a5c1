// Pictures in memory and the raster operations the game draws with.
// Colours cross this interface as COLORREF values (0x00BBGGRR); inside a
// bitmap they are kept as 0x00RRGGBB so a frame can go to the screen as is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using COLORREF = uint32_t;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF FromPixel(uint32_t p) { return ToPixel(p); }

// The colour as the collision code compares it: upper-case hexadecimal
// without leading zeros ("0" for black, "FFFFFFFF" for CLR_INVALID).
std::string ColorText(COLORREF c);

enum RasterOp : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  MERGEPAINT = 0x00BB0226,
};

// A bitmap: 32-bit colour, monochrome (pixels 0 or 0xFFFFFF), or an 8-bit
// device-independent section whose indices go through a colour table.
struct Bitmap {
  enum class Kind { Color, Mono, Indexed8 };
  Kind kind = Kind::Color;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> px;     // Color and Mono: row-major, top row first
  std::vector<uint8_t> bits;    // Indexed8: rows bottom-up, stride padded to 4
  std::vector<uint32_t> colors; // Indexed8: its colour table as 0x00RRGGBB

  Bitmap() = default;
  Bitmap(int w, int h, uint32_t fill = 0, Kind k = Kind::Color);
  int Stride() const { return (width + 3) & ~3; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Colour of one pixel as 0x00RRGGBB (indexed pictures go through their table).
  uint32_t Read(int x, int y) const;
  void Resize(int w, int h, uint32_t fill);
};
using HBITMAP = Bitmap*;

// A device context: the bitmap it draws into and its two colours, which
// decide how monochrome pictures turn into colour and back.
struct DC {
  Bitmap* bitmap = nullptr;
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
};
using HDC = DC*;

bool BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, uint32_t rop);
COLORREF GetPixel(HDC dc, int x, int y);
HDC CreateCompatibleDC(HDC dc);
bool DeleteDC(HDC dc);
// planes x bpp == 1 gives a monochrome bitmap, anything else a colour one.
HBITMAP CreateBitmap(int w, int h, unsigned planes, unsigned bitsPerPixel, const void* bits);
HBITMAP SelectObject(HDC dc, HBITMAP bmp);
bool DeleteObject(HBITMAP bmp);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF SetTextColor(HDC dc, COLORREF c);

// The 8-bit section and the stretch that draws it through a colour table.
struct BITMAPINFOHEADER {
  uint32_t biSize = 0;
  int32_t biWidth = 0;
  int32_t biHeight = 0;
  uint16_t biPlanes = 0;
  uint16_t biBitCount = 0;
  uint32_t biCompression = 0;
  uint32_t biSizeImage = 0;
  int32_t biXPelsPerMeter = 0;
  int32_t biYPelsPerMeter = 0;
  uint32_t biClrUsed = 0;
  uint32_t biClrImportant = 0;
};
struct RGBQUAD {
  uint8_t rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[256];
};
constexpr unsigned DIB_RGB_COLORS = 0;

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, unsigned usage, void** bits,
                         void* section, uint32_t offset);
int StretchDIBits(HDC dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
                  const void* bits, const BITMAPINFO* info, unsigned usage, uint32_t rop);

// Reads a picture file (uncompressed 24-bit or 8-bit BMP) as a colour bitmap.
// Throws std::runtime_error with the file name when it cannot.
Bitmap LoadPicture(const std::string& path);

}  // namespace platform
