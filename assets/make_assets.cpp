// Build-time generator: writes every picture of the game into one folder.
#include "assets/bmp.h"
#include "assets/generator.h"
#include "assets/pictures.h"

int main(int argc, char** argv) {
  return assets::GeneratorMain(argc, argv, [](const std::filesystem::path& dir) {
    for (const assets::PictureFile& file : assets::PictureFiles()) {
      const assets::Image img = file.make();
      const auto bytes = file.format == assets::BmpFormat::Indexed8 ? assets::EncodeBmp8(img) : assets::EncodeBmp24(img);
      assets::WriteFile((dir / file.name).string(), bytes);
    }
  });
}
