// One play-loop step's own work, headless: the clock, input, flight, the
// sprite's repaint and the collision test; the 8 ms sleep is virtual.
// Target: at most 2% of the 8 ms step, 160 us median.
#include <benchmark/benchmark.h>

#include "dialog/dialog.h"
#include "forms/frm_main.h"
#include "game/main_flow.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/system.h"
#include "records/records_state.h"
#include "render/sprites.h"

namespace {

using namespace tarnell;

void BM_PlayLoopStep(benchmark::State& state) {
  platform::HeadlessBackend& be = platform::UseHeadless();
  ResetModMain();
  ResetRecords();
  S = SpriteState{};
  // A player who answers the start-up's name entry and control hint with ENTER.
  SetDialogAnswerer([](const std::string&, const std::string&, const std::string& kind, const std::string& code) {
    return kind == "INPUT" ? code : std::string("1");
  });
  StartUp();
  // SPACE confirms stage 1's briefing while the message window shows, and is let go after.
  be.onPoll = [&be, held = false]() mutable {
    const bool shown = frmMAIN().Picture4.Visible() && frmMAIN().Picture4.Top() < 600;
    if (shown == held) return;
    be.Push({shown ? platform::InputEvent::Kind::KeyDown : platform::InputEvent::Kind::KeyUp, platform::VK_SPACE});
    held = shown;
  };
  StartGame();
  be.onPoll = nullptr;
  for (auto _ : state) {
    // Keep the helicopter drifting over the open sky so every step flies and repaints.
    M.HeliX = 100;
    M.HeliY = 100;
    M.VelX = 1;
    M.VelY = -0.1;
    M.StageStartTick = platform::GetTickCount();  // the virtual clock never runs out
    if (PlayLoopStep() != StepOutcome::Continue) state.SkipWithError("play ended");
  }
}
BENCHMARK(BM_PlayLoopStep);

}  // namespace
