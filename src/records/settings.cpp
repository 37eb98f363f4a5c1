#include "records/settings.h"

#include <filesystem>

namespace tarnell {

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// Reading and writing the file come with the settings file's own code; until
// then the built-in tables and defaults stay and nothing is written.
void LoadSettings() {}
void SaveSettings() {}

}  // namespace tarnell
