// The settings file beside the program.
#pragma once

#include <string>

namespace tarnell {

// True when the file exists; errors count as "no".
bool FileExists(const std::string& path);
void LoadSettings();
void SaveSettings();

}  // namespace tarnell
