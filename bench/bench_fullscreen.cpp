// What full screen adds to a frame at 1920x1080: a whole frame composed and
// scaled onto the screen (1.8 times: to twice by whole pixels, then
// smoothly down to 1440x1080, shared with the scaler's second thread), against the same frame composed and copied to
// an 800x600 window surface. Target: at most 3 times the windowed frame; a
// figure over that fails.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "game/state.h"
#include "interleaved_ratio.h"
#include "platform/headless/headless_backend.h"
#include "platform/scaling.h"
#include "platform/system.h"
#include "ready_window.h"
#include "render/sprites.h"

namespace {

using namespace tarnell;
using tarnell::bench::ReadyWindow;
using namespace platform;

// The two frames, each composed and then put on its surface the way the SDL
// backend's Present does: a copy to the window, or the scaling to the screen.
struct Frames {
  FrmMain& f = ReadyWindow();
  std::vector<uint32_t> window = std::vector<uint32_t>(800 * 600);
  std::vector<uint32_t> screen = std::vector<uint32_t>(1920 * 1080);
  FrameScaler scaler;
  Frames() {
    scaler.Setup(800, 600, 1920, 1080);
    scaler.ScaleAll(Composed(), 800, screen.data(), 1920);  // the bars, drawn once
  }
  const uint32_t* Composed() { return TheBackend().Pixels(f.WindowId()).px; }
  void Windowed() {
    f.PaintAll();
    std::memcpy(window.data(), Composed(), window.size() * 4);
  }
  void FullScreen() {
    f.PaintAll();
    scaler.Scale(Composed(), 800, screen.data(), 1920, {0, 0, 800, 600});
  }
};

void BM_WindowedFrame(benchmark::State& state) {
  Frames frames;
  for (auto _ : state) {
    frames.Windowed();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowedFrame);

void BM_FullScreenFrame1920x1080(benchmark::State& state) {
  Frames frames;
  for (auto _ : state) {
    frames.FullScreen();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullScreenFrame1920x1080);

void BM_FullScreenAgainstWindowed(benchmark::State& state) {
  Frames frames;
  tarnell::bench::MeasureRatio(
      state, [&] { frames.Windowed(); }, [&] { frames.FullScreen(); }, 3.0,
      {"a full-screen frame", "a windowed one", "full_us", "windowed_us"});
}
BENCHMARK(BM_FullScreenAgainstWindowed)->MinTime(1.0);

}  // namespace
