// The bitmap writer, read back field by field as a BMP reader would.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "assets/bmp.h"

namespace {

using assets::Color;
using assets::Image;
using assets::Rgb;

// Bytes are joined lowest first, whatever the host's byte order. Each is widened before its shift,
// because a promoted int could overflow at 24 bits. The checked at() throws on a truncated file,
// so a short header fails the test.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b.at(at)) | uint32_t(b.at(at + 1)) << 8 | uint32_t(b.at(at + 2)) << 16 | uint32_t(b.at(at + 3)) << 24;
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b.at(at) | b.at(at + 1) << 8); }

// A picture whose every pixel differs, so a swapped row or channel shows.
Image Sample(int w, int h) {
  // Channels stay within a byte for pictures up to 7 by 4. In the 5 by 3 picture, pixel (4, 2) is
  // Rgb(170, 80, 35).
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, Rgb(10 + 40 * x, 200 - 60 * y, 7 * x + 3 * y + 1));
  return img;
}

struct Header {
  uint32_t fileSize, offset, infoSize, imageSize, colorsUsed;
  int32_t width, height;
  uint16_t planes, bitCount;
  uint32_t compression;
};

// The braced list follows the order of Header's members, not the order in the file, so a reordered
// member needs a reordered list. Width and height are signed in the format, where a negative
// height means top row first.
Header Parse(const std::vector<uint8_t>& b) {
  EXPECT_EQ(b.at(0), 'B');
  EXPECT_EQ(b.at(1), 'M');
  return {U32(b, 2),  U32(b, 10),          U32(b, 14),          U32(b, 34), U32(b, 46),
          static_cast<int32_t>(U32(b, 18)), static_cast<int32_t>(U32(b, 22)), U16(b, 26), U16(b, 28), U32(b, 30)};
}

TEST(BmpWriter, TwentyFourBitRoundTrip) {
  const Image img = Sample(5, 3);  // 15 bytes a row, padded to 16
  const std::vector<uint8_t> b = assets::EncodeBmp24(img);
  const Header h = Parse(b);
  EXPECT_EQ(h.fileSize, b.size());
  EXPECT_EQ(h.offset, 54u);
  EXPECT_EQ(h.infoSize, 40u);
  EXPECT_EQ(h.width, 5);
  EXPECT_EQ(h.height, 3);  // positive: bottom row first
  EXPECT_EQ(h.planes, 1);
  EXPECT_EQ(h.bitCount, 24);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.imageSize, 16u * 3);
  // This one is fatal because the loop below indexes b without bounds checks.
  ASSERT_EQ(b.size(), 54u + 16 * 3);
  for (int y = 0; y < 3; ++y) {
    // Rows are stored bottom up: picture row 2 starts at 54, row 0 at 54 + 2 * 16 = 86.
    const size_t row = 54 + size_t(2 - y) * 16;
    for (int x = 0; x < 5; ++x) {
      const size_t p = row + size_t(x) * 3;
      // A pixel is stored as blue, green, red, hence the reversed indices.
      EXPECT_EQ(Rgb(b[p + 2], b[p + 1], b[p]), img.At(x, y)) << "pixel " << x << "," << y;
    }
    EXPECT_EQ(b[row + 15], 0) << "padding of row " << y;
  }
}

TEST(BmpWriter, EightBitRoundTripThroughTheColourTable) {
  Image img(7, 2, Rgb(255, 0, 255));  // 7 bytes a row, padded to 8
  // This colour is set twice, here and at (0, 1), and must share one table entry. A second entry
  // would leave a colour at index 3, where black is expected.
  img.Set(3, 0, Rgb(1, 2, 3));
  img.Set(6, 1, Rgb(200, 100, 50));
  img.Set(0, 1, Rgb(1, 2, 3));
  const std::vector<uint8_t> b = assets::EncodeBmp8(img);
  const Header h = Parse(b);
  EXPECT_EQ(h.bitCount, 8);
  EXPECT_EQ(h.compression, 0u);
  EXPECT_EQ(h.colorsUsed, 256u);
  EXPECT_EQ(h.offset, 54u + 256 * 4);
  EXPECT_EQ(h.width, 7);
  EXPECT_EQ(h.height, 2);
  ASSERT_EQ(h.fileSize, b.size());
  ASSERT_EQ(b.size(), 54u + 1024 + 8 * 2);
  // Table entries take four bytes each, in blue, green, red order; the fourth byte is not looked
  // at.
  const auto tableColor = [&](uint8_t i) {
    const size_t at = 54 + size_t(i) * 4;
    return Rgb(b[at + 2], b[at + 1], b[at]);
  };
  for (int y = 0; y < 2; ++y) {
    const size_t row = h.offset + size_t(1 - y) * 8;
    for (int x = 0; x < 7; ++x) EXPECT_EQ(tableColor(b[row + size_t(x)]), img.At(x, y)) << "pixel " << x << "," << y;
  }
  // Three colours in use; the rest of the table is black.
  for (int i = 3; i < 256; ++i) EXPECT_EQ(tableColor(uint8_t(i)), Rgb(0, 0, 0)) << "entry " << i;
}

TEST(BmpWriter, EightBitTakesAtMost256Colours) {
  Image full(16, 16);
  // Red runs from 0 to 255, so all 256 pixels differ and the table is exactly full.
  for (int i = 0; i < 256; ++i) full.Set(i % 16, i / 16, Rgb(i, 255 - i, 9));
  EXPECT_NO_THROW(assets::EncodeBmp8(full));
  Image over(16, 17, Rgb(1, 1, 1));
  // The seventeenth row keeps its fill of (1, 1, 1). No other pixel has that colour, since their
  // blue is 9, so it is the 257th.
  for (int i = 0; i < 256; ++i) over.Set(i % 16, i / 16, Rgb(i, 255 - i, 9));
  EXPECT_THROW(assets::EncodeBmp8(over), std::length_error);
}

TEST(BmpWriter, RefusesAPictureWithoutPixels) {
  EXPECT_THROW(assets::EncodeBmp24(Image()), std::invalid_argument);
  EXPECT_THROW(assets::EncodeBmp8(Image()), std::invalid_argument);
}

TEST(PixelArt, RejectsRaggedRowsAndUnknownInks) {
  EXPECT_THROW(assets::FromArt({"ab", "a"}, {{'a', 1}, {'b', 2}}), std::invalid_argument);
  EXPECT_THROW(assets::FromArt({"ab", "ac"}, {{'a', 1}, {'b', 2}}), std::invalid_argument);
  const Image img = assets::FromArt({"ab", "ba"}, {{'a', 1}, {'b', 2}});
  // At takes the column first: (1, 0) is the second character of the first string, a 'b'.
  EXPECT_EQ(img.At(1, 0), 2u);
  EXPECT_EQ(img.At(1, 1), 1u);
}

}  // namespace
