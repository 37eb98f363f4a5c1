// Shows the stage-cleared screen of a stage-1 clear in 2.00 s in the real
// window, for the screenshot test; ENTER or SPACE ends the program.
#include "devices/display.h"
#include "game/main_flow.h"
#include "game/results.h"
#include "game/state.h"
#include "platform/sdl/sdl_backend.h"
#include "records/best_times.h"

int main() {
  using namespace tarnell;
  platform::UseSdl();
  StartUp();
  NewGame();
  // As the stage-clear tail leaves it: the time entered before the screen.
  M.CurrentStage = 1;
  M.StageTimes[1] = 2000;
  RecordBestTime(2000, kFalse);
  ShowStageCleared();
  QuitGame();
}
