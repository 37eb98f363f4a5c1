// Small PCM WAV files made by a test, byte for byte.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tarnell::testing {

// A standard PCM WAV file: `data` holds the samples as the file stores them
// (8-bit unsigned or 16-bit little-endian, channels interleaved). A declared
// data size larger than data makes a file cut short.
inline std::vector<uint8_t> WavBytes(int bits, int channels, int rate, const std::vector<uint8_t>& data,
                                     uint32_t declaredDataSize = 0) {
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&](uint32_t v) { for (int i = 0; i < 2; ++i) out.push_back(uint8_t(v >> (8 * i))); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  const uint32_t dataSize = declaredDataSize ? declaredDataSize : uint32_t(data.size());
  const uint32_t block = uint32_t(channels * bits / 8);
  tag("RIFF");
  u32(36 + dataSize);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(uint32_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate) * block);
  u16(block);
  u16(uint32_t(bits));
  tag("data");
  u32(dataSize);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) {
    out.push_back(uint8_t(uint16_t(s) & 0xFF));
    out.push_back(uint8_t(uint16_t(s) >> 8));
  }
  return out;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace tarnell::testing
