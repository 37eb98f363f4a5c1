// Build-time generator: writes the game's twelve sounds into one folder.
#include "assets/bmp.h"
#include "assets/generator.h"
#include "assets/sounds.h"

int main(int argc, char** argv) {
  return assets::GeneratorMain(argc, argv, [](const std::filesystem::path& dir) {
    for (const assets::SoundFile& file : assets::SoundFiles())
      assets::WriteFile((dir / file.name).string(), assets::EncodeWav(file.make()));
  });
}
