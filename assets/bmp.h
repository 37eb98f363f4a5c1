// Windows bitmap files, the form every picture of the game is shipped in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/image.h"

namespace assets {

// 24-bit, uncompressed, rows bottom-up and padded to four bytes.
std::vector<uint8_t> EncodeBmp24(const Image& img);
// 8-bit with a 256-entry colour table made of the picture's own colours in the
// order they first appear (unused entries black). Throws std::length_error
// when the picture holds more than 256 colours.
std::vector<uint8_t> EncodeBmp8(const Image& img);

// Throws std::runtime_error when the file cannot be written.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace assets
