/*
 * Turns a picture in memory into the bytes of an uncompressed Windows bitmap and writes byte
 * buffers to disk. Both encoders check the picture's size, work out the padded row length, let the
 * shared header builder start the buffer and then append the pixels, last row first. The 8-bit
 * encoder collects the picture's colours beforehand, since the colour table stands between headers
 * and pixels.
 */
#include "assets/bmp.h"

#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace assets {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Bytes go out low first, as the format demands, whatever the byte order of the machine.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8 & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Rounds a row up to a multiple of four bytes: 5 pixels of 3 bytes make 15, and (15 + 3) & ~3
// gives 16.
uint32_t Stride(const Image& img, uint32_t bytesPerPixel) {
  return (static_cast<uint32_t>(img.width) * bytesPerPixel + 3) & ~3u;
}

// File header and BITMAPINFOHEADER; the pixels start right after the colour table.
std::vector<uint8_t> Headers(const Image& img, uint16_t bitCount, uint32_t tableEntries, uint32_t stride) {
  const uint32_t offset = kFileHeaderSize + kInfoHeaderSize + tableEntries * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(img.height);
  std::vector<uint8_t> out;
  out.reserve(offset + imageSize);
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);  // reserved
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<uint32_t>(img.width));
  Put32(out, static_cast<uint32_t>(img.height));  // positive: bottom-up
  Put16(out, 1);                                  // planes
  Put16(out, bitCount);
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  Put32(out, tableEntries);
  Put32(out, 0);
  return out;
}

void CheckSize(const Image& img) {
  // The sign tests come first, so a negative size never reaches the casts to size_t.
  if (img.width <= 0 || img.height <= 0 || img.px.size() != static_cast<size_t>(img.width) * static_cast<size_t>(img.height))
    throw std::invalid_argument("picture without a proper size");
}

}  // namespace

std::vector<uint8_t> EncodeBmp24(const Image& img) {
  CheckSize(img);
  const uint32_t stride = Stride(img, 3);
  std::vector<uint8_t> out = Headers(img, 24, 0, stride);
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) {
      const Color c = img.At(x, y);
      out.push_back(static_cast<uint8_t>(Blue(c)));
      out.push_back(static_cast<uint8_t>(Green(c)));
      out.push_back(static_cast<uint8_t>(Red(c)));
    }
    for (uint32_t pad = static_cast<uint32_t>(img.width) * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp8(const Image& img) {
  CheckSize(img);
  std::vector<Color> table;
  std::unordered_map<Color, uint8_t> index;
  for (Color c : img.px) {
    if (index.count(c)) continue;
    // Known colours have been skipped by now, so a picture with exactly 256 colours passes and
    // only a 257th throws.
    if (table.size() == 256) throw std::length_error("picture has more than 256 colours for an 8-bit bitmap");
    index.emplace(c, static_cast<uint8_t>(table.size()));
    table.push_back(c);
  }
  // The headers announce 256 entries, so a shorter table would put the pixels ahead of their
  // stated offset.
  table.resize(256, kBlack);
  const uint32_t stride = Stride(img, 1);
  std::vector<uint8_t> out = Headers(img, 8, 256, stride);
  for (Color c : table) {
    out.push_back(static_cast<uint8_t>(Blue(c)));
    out.push_back(static_cast<uint8_t>(Green(c)));
    out.push_back(static_cast<uint8_t>(Red(c)));
    out.push_back(0);
  }
  for (int y = img.height - 1; y >= 0; --y) {
    for (int x = 0; x < img.width; ++x) out.push_back(index.at(img.At(x, y)));
    for (uint32_t pad = static_cast<uint32_t>(img.width); pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the test below also catches a write that fails only then.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace assets
