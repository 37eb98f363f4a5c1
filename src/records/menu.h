#pragma once

namespace tarnell {

// Repeats the menu until it is closed.
void OpenMenu();

}  // namespace tarnell
