// The menu: sound, screen mode, practice of one stage, the best times, the
// key help and the version box, all in the dialog box.
#pragma once

#include <cstdint>

namespace tarnell {

// One pass: shows the item list and acts on the answer. -1 when the menu
// closes (also when a stage was picked), 0 when it is to be shown again.
int16_t ShowMenu();
// Repeats the menu until it is closed, then starts a stage picked there as a
// practice stage, nested in the briefing that opened the menu.
void OpenMenu();
// The menu button's Click: the menu with its sound.
void MenuButtonClick();

}  // namespace tarnell
