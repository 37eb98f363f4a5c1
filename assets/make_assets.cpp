// Build-time generator: writes every picture of the game into one folder.
#include <exception>
#include <filesystem>
#include <iostream>

#include "assets/bmp.h"
#include "assets/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const assets::PictureFile& file : assets::PictureFiles()) {
      const assets::Image img = file.make();
      // The table entry picks the encoder, not the picture's own contents: title.bmp and the two
      // fonts go out as Indexed8, the rest as Rgb24.
      const auto bytes = file.format == assets::BmpFormat::Indexed8 ? assets::EncodeBmp8(img) : assets::EncodeBmp24(img);
      assets::WriteFile((dir / file.name).string(), bytes);
    }
  } catch (const std::exception& e) {
    // An exception from any step ends the loop, so later pictures are not written while files
    // already finished stay.
    std::cerr << argv[0] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
