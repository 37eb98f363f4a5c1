#pragma once

namespace tarnell {

// The program's entry procedure: the start-up, then the game for ever. It
// ends only through the platform's EndProgram.
[[noreturn]] void Main();

}  // namespace tarnell
