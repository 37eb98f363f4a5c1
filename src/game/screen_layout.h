#pragma once

namespace tarnell {

// Sizes and centres the main window and lays out the play area, the two
// counters, the parked message window, the small font's sheets, the title
// layer and the large font's character map. Runs once, before the window shows.
void SetupScreen();
// Copies the whole background picBack onto picP and refreshes it.
void RepaintPlayArea();

}  // namespace tarnell
