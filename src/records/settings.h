// The settings file beside the program: the best-time tables, the reserved
// line, the sound setting, the player's name and the full-screen flag.
#pragma once

#include <string>

namespace tarnell {

// True when the path opens for reading as a file; every failure counts as "no".
bool FileExists(const std::string& path);
// Reads M.SettingsPath into the records. A file that reads only in part
// never stops the program: what cannot be read keeps a missing file's value.
void LoadSettings();
// Rewrites M.SettingsPath from the records; a failure stops the program.
void SaveSettings();

}  // namespace tarnell
