// Build-time generator: writes the game's twelve sounds into one folder.
#include <exception>
#include <filesystem>
#include <iostream>

#include "assets/bmp.h"
#include "assets/sounds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    for (const assets::SoundFile& file : assets::SoundFiles())
      assets::WriteFile((dir / file.name).string(), assets::EncodeWav(file.make()));
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
