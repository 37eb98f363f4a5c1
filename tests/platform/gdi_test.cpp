#include <gtest/gtest.h>

#include "platform/gdi.h"

namespace platform {
namespace {

// A colour picture with its own context, filled with one colour.
struct Pic {
  Bitmap bmp;
  // Points at bmp in the same object, so a copied Pic would still draw into the original's bitmap.
  DC dc;
  Pic(int w, int h, COLORREF fill) : bmp(w, h, ToPixel(fill)) { dc.bitmap = &bmp; }
  // Writes the pixel directly and without a range check, so x and y must lie inside the picture.
  void Set(int x, int y, COLORREF c) { bmp.px[size_t(y * bmp.width + x)] = ToPixel(c); }
  COLORREF At(int x, int y) { return GetPixel(&dc, x, y); }
};

TEST(RasterOps, EachOpCombinesSourceAndDestination) {
  // The operations work bit by bit. SRCAND gives 0x0000205A, SRCPAINT 0x00FFBCFF and MERGEPAINT,
  // which inverts the source first, 0x000F7FFF. The mask there removes the top byte that the
  // inversion sets.
  struct Case {
    uint32_t rop;
    COLORREF expected;
  } cases[] = {
      {SRCCOPY, 0x00F0A05A},
      {SRCAND, 0x00F0A05A & 0x000F3CFF},
      {SRCPAINT, 0x00F0A05A | 0x000F3CFF},
      {MERGEPAINT, (~0x00F0A05Au | 0x000F3CFFu) & 0x00FFFFFFu},
  };
  for (const Case& c : cases) {
    // Made anew for each operation, since the blit overwrites the destination.
    Pic src(2, 2, 0x00F0A05A), dst(2, 2, 0x000F3CFF);
    ASSERT_TRUE(BitBlt(&dst.dc, 0, 0, 2, 2, &src.dc, 0, 0, c.rop));
    EXPECT_EQ(dst.At(1, 1), c.expected) << std::hex << c.rop;
  }
}

TEST(RasterOps, CopyIsClippedToBothPictures) {
  Pic src(4, 4, RGB(1, 2, 3)), dst(5, 5, 0);
  // Marks the corner that gets clipped away. If clipping moved only the destination and not the
  // source start, this red would land on (0, 0).
  src.Set(0, 0, RGB(200, 0, 0));
  // Destination off the left/top edge: only the part inside lands.
  BitBlt(&dst.dc, -1, -1, 4, 4, &src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(1, 2, 3));  // src (1,1)
  EXPECT_EQ(dst.At(2, 2), RGB(1, 2, 3));
  EXPECT_EQ(dst.At(3, 3), 0u);  // src ran out at x 4
  // Source rectangle running past the source's edge copies nothing beyond it.
  Pic dst2(5, 5, RGB(9, 9, 9));
  // From (2, 2) only 2 x 2 source pixels remain, so the destination changes at 0 and 1 in each
  // direction and keeps its fill from 2 on.
  BitBlt(&dst2.dc, 0, 0, 5, 5, &src.dc, 2, 2, SRCCOPY);
  EXPECT_EQ(dst2.At(1, 1), RGB(1, 2, 3));
  EXPECT_EQ(dst2.At(2, 2), RGB(9, 9, 9));
  // Entirely outside: nothing changes, no fault.
  EXPECT_TRUE(BitBlt(&dst2.dc, 10, 10, 4, 4, &src.dc, 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(&dst2.dc, 0, 0, 4, 4, &src.dc, -8, 0, SRCCOPY));
  EXPECT_EQ(dst2.At(0, 0), RGB(1, 2, 3));
  EXPECT_EQ(dst2.At(4, 4), RGB(9, 9, 9));
}

TEST(RasterOps, CopyWithinOnePictureReadsTheOldPixels) {
  Pic p(4, 1, 0);
  for (int x = 0; x < 4; ++x) p.Set(x, 0, RGB(x + 1, 0, 0));
  // The areas overlap: 1 2 3 4 must become 1 1 2 3. Copying in place from left to right would
  // spread the 1 over the whole row.
  BitBlt(&p.dc, 1, 0, 3, 1, &p.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(p.At(1, 0), RGB(1, 0, 0));
  EXPECT_EQ(p.At(3, 0), RGB(3, 0, 0));
}

TEST(GetPixel, ReadsInsideAndReportsInvalidOutside) {
  Pic p(3, 2, RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(p.At(0, 0), 0x00563412u);
  EXPECT_EQ(p.At(2, 1), 0x00563412u);
  // x and y need separate checks: in a picture 3 wide, (3, 0) as a flat index would be the valid
  // pixel (0, 1).
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {800, 50}})
    EXPECT_EQ(p.At(x, y), CLR_INVALID) << x << "," << y;
}

TEST(ColorText, UpperCaseHexWithoutLeadingZeros) {
  EXPECT_EQ(ColorText(0), "0");
  EXPECT_EQ(ColorText(RGB(34, 34, 34)), "222222");
  // Green is the second byte, so 20 gives 0x1400; red is the lowest, so 0xAB alone prints as two
  // digits.
  EXPECT_EQ(ColorText(RGB(0, 20, 0)), "1400");
  EXPECT_EQ(ColorText(RGB(255, 0, 255)), "FF00FF");
  EXPECT_EQ(ColorText(RGB(0xAB, 0, 0)), "AB");
  EXPECT_EQ(ColorText(CLR_INVALID), "FFFFFFFF");
}

TEST(Monochrome, ColourToMonoMakesTheSourceBackgroundWhite) {
  Pic src(3, 1, RGB(255, 0, 255));
  src.Set(1, 0, RGB(10, 20, 30));
  HDC mem = CreateCompatibleDC(&src.dc);
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HBITMAP old = SelectObject(mem, mono);
  // Must be set before the blit: source pixels equal to this colour become white, the others
  // black.
  SetBkColor(&src.dc, RGB(255, 0, 255));
  BitBlt(mem, 0, 0, 3, 1, &src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mem, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mem, 1, 0), 0u);

  // Back to colour: white bits take the destination's background colour,
  // black bits its text colour.
  Pic dst(3, 1, RGB(1, 1, 1));
  SetBkColor(&dst.dc, RGB(0, 0, 200));
  SetTextColor(&dst.dc, RGB(0, 90, 0));
  BitBlt(&dst.dc, 0, 0, 3, 1, mem, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 90, 0));
  EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 200));
  // The old bitmap goes back in first, so that mono is selected nowhere when it is deleted.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(mono);
}

TEST(Monochrome, CreateBitmapReadsWordAlignedBits) {
  // Two rows of 10 pixels: each row is 2 bytes, most significant bit first.
  const uint8_t bits[] = {0b10000000, 0b01000000, 0b00000001, 0b00000000};
  HBITMAP mono = CreateBitmap(10, 2, 1, 1, bits);
  DC dc{mono};
  EXPECT_EQ(GetPixel(&dc, 0, 0), RGB(255, 255, 255));
  // Pixel 9 is the second bit of the row's second byte, since 9 = 8 + 1.
  EXPECT_EQ(GetPixel(&dc, 9, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&dc, 1, 0), 0u);
  EXPECT_EQ(GetPixel(&dc, 7, 1), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(&dc, 8, 1), 0u);
  DeleteObject(mono);
}

BITMAPINFO GreyTable(int w, int h) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = w;
  // A positive height means that rows are stored from the bottom up.
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 8;
  for (int i = 0; i < 256; ++i)
    info.bmiColors[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
  return info;
}

TEST(IndexedSection, CopyIntoItPicksTheNearestColourAndStretchDrawsThroughATable) {
  BITMAPINFO info = GreyTable(2, 2);
  Pic scene(2, 2, RGB(100, 100, 100));
  scene.Set(1, 0, RGB(250, 250, 240));
  void* bits = nullptr;
  // bits points into the section's own memory and is valid only until the section is deleted.
  HBITMAP section = CreateDIBSection(&scene.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  HDC mem = CreateCompatibleDC(&scene.dc);
  SelectObject(mem, section);
  BitBlt(mem, 0, 0, 2, 2, &scene.dc, 0, 0, SRCCOPY);
  const auto* idx = static_cast<const uint8_t*>(bits);
  // Rows are stored bottom-up with a stride of 4: the top row is the second.
  EXPECT_EQ(idx[4 + 0], 100);
  // The closest grey lies at the mean of the channels, 740 / 3 = 246.67, which rounds to 247.
  EXPECT_EQ(idx[4 + 1], 247);  // nearest grey to (250, 250, 240)
  EXPECT_EQ(idx[0], 100);

  // Drawing through another table: every index becomes that table's colour.
  BITMAPINFO dark = info;
  // Table entries begin with blue, so index 100 draws as blue 50 and index 247 as blue 123.
  for (int i = 0; i < 256; ++i) dark.bmiColors[i] = {uint8_t(i / 2), 0, 0, 0};
  Pic out(2, 2, 0);
  // The result is the number of rows drawn.
  EXPECT_EQ(StretchDIBits(&out.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, &dark, DIB_RGB_COLORS, SRCCOPY), 2);
  EXPECT_EQ(out.At(0, 0), RGB(0, 0, 50));
  EXPECT_EQ(out.At(1, 0), RGB(0, 0, 123));
  DeleteDC(mem);
  DeleteObject(section);
}

TEST(IndexedSection, ADrawThatOverhangsTheTargetKeepsToIt) {
  // A 3 x 2 section of indices 0..5 (top row 0 1 2), drawn 1:1 through the
  // grey table one pixel left of and one below a 3 x 3 picture's corner.
  BITMAPINFO info = GreyTable(3, 2);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(section, nullptr);
  auto* idx = static_cast<uint8_t*>(bits);
  const uint8_t rows[2][3] = {{0, 1, 2}, {3, 4, 5}};  // top row first; stored bottom-up, stride 4
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) idx[(1 - y) * 4 + x] = rows[y][x];
  Pic out(3, 3, RGB(9, 9, 9));
  EXPECT_EQ(StretchDIBits(&out.dc, -1, 1, 3, 2, 0, 0, 3, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
  const COLORREF keep = RGB(9, 9, 9);
  const COLORREF want[3][3] = {{keep, keep, keep}, {RGB(1, 1, 1), RGB(2, 2, 2), keep}, {RGB(4, 4, 4), RGB(5, 5, 5), keep}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(out.At(x, y), want[y][x]) << x << "," << y;
  DeleteObject(section);
}

}  // namespace
}  // namespace platform
