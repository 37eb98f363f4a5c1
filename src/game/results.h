// The screens that close a cleared stage or a whole run.
#pragma once

#include <cstdint>

#include "render/message.h"

namespace tarnell {

// The texts of the screens, as they are typed (line 10 takes the prompt).
MessageLines StageClearedLines();
MessageLines PracticeResultLines();
MessageLines AllClearLines();

// Rates CurrentStage's time against its table (which already holds it) and
// shows the best time and this time.
void ShowStageCleared();
// A practice stage's best time and this time, without a rating.
void ShowPracticeResult();
// The eight stage times and the total; then the total enters its table.
void ShowAllClearTimes();
void AllClearEpilogue();

// Centres the message window on the play area, its size unchanged: (88, 112).
void CentreMessageWindow();
// Centres the message window on the play area, types the lines with the
// prompt and waits for the player's confirmation.
void ShowMessageScreen(MessageLines& lines, int32_t delayPerChar);

}  // namespace tarnell
