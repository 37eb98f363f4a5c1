// The start-up sequence and the game cycle with its play loop.
#pragma once

#include <cstdint>
#include <string>

namespace tarnell {

// The program's entry procedure: the start-up, then the game cycle for ever.
// It ends only through the platform's EndProgram.
[[noreturn]] void Main();

// The parts of Main, for the tests.
void StartUp();
[[noreturn]] void GameCycle();
void FillBuiltInBestTimes();
void EnterPlayerName();
void NewGame();
// Game start: a new game, stage 1's briefing, the counters, the pointer parked.
void StartGame();

enum class StepOutcome { Continue, NewGame, PlayEnded };
// One step of the play loop, sleep included.
StepOutcome PlayLoopStep();
// End of play: the failure screen and the retry question; returns when the
// answer was "1" (the play area repainted), else quits.
void EndOfPlay();

// The text of the time display for the stage in play.
std::string TimeDisplayText();

}  // namespace tarnell
