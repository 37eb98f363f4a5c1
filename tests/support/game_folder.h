// Every headless run of the game sees a game folder of its own: links to the
// pictures and sounds beside the test binary, and a settings file only once
// the game writes one. ctest runs the tests side by side, and a settings file
// they shared would leak one test's best times into the next.
#pragma once

#include <string>

namespace tarnell::testing {

// This test process's game folder, which every headless backend reports as
// the program's folder. The process that made it removes it when it ends.
const std::string& TestGameFolder();
// Removes what the game wrote there, leaving only the links.
void EmptyTestGameFolder();

}  // namespace tarnell::testing
