// The clock, the screen, the program's own folder, and the ways it ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend.h"

namespace platform {

// Milliseconds since the system started, 32 bits, wrapping after ~49.7 days.
uint32_t GetTickCount();
void Sleep(uint32_t ms);
// Today's date on the local calendar, read at the moment of the call.
LocalDate Today();

ScreenInfo GetScreen();
// Moves the mouse pointer to a screen position, in pixels.
bool SetCursorPos(int x, int y);

// The game folder, without a trailing "/": the folder that holds the running
// program file (a headless test may name a folder of its own).
std::string ProgramFolder();

// True when another copy of the program already runs; the first copy holds
// the claim until it ends.
bool PrevInstance();
// Takes the lock that marks the copy of the program in `folder` as running;
// false when another process holds it. When the lock cannot be taken for any
// other reason, it says so on standard error and lets this copy run. The real
// backends claim through this with ProgramFolder().
bool ClaimInstanceLock(const std::string& folder);

// Tells the player what went wrong (a message box, and standard error) and
// ends the program with a non-zero code.
[[noreturn]] void FatalError(const std::string& message);
// Ends the program with this exit code.
[[noreturn]] void EndProgram(int code);

// What the program does when the system asks it to end (SIGTERM, SIGINT, a
// logout): the game ends as it does on ESC. Without a handler it ends with 0.
void SetQuitHandler(std::function<void()> handler);
// Runs that handler at once; the layer calls it wherever it reads input or sleeps.
void RequestQuit();

}  // namespace platform
