// What full screen adds to a frame at 1920x1080: a whole frame composed and
// scaled onto the screen (1.8 times: to twice by whole pixels, then
// smoothly down to 1440x1080, shared with the scaler's second thread), against the same frame composed and copied to
// an 800x600 window surface. Target: at most 3 times the windowed frame; a
// figure over that fails.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "game/state.h"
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

// Both in one run, so that the ratio is measured under the same load: in
// blocks of 20 frames each, so that neither finds the caches as the other
// left them. The figure is the median of the blocks' ratios: another
// program's burst on a shared machine spoils a few blocks, not the figure.
void BM_FullScreenAgainstWindowed(benchmark::State& state) {
  Frames frames;
  using Clock = std::chrono::steady_clock;
  double windowed = 0, full = 0;
  std::vector<double> ratios;
  constexpr int kBlock = 20;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) frames.Windowed();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) frames.FullScreen();
    const auto t2 = Clock::now();
    benchmark::ClobberMemory();
    const double w = std::chrono::duration<double>(t1 - t0).count() / kBlock;
    const double f = std::chrono::duration<double>(t2 - t1).count() / kBlock;
    if (w <= 0) return state.SkipWithError("the windowed frame took no measurable time");
    windowed += w;
    full += f;
    ratios.push_back(f / w);
  }
  std::sort(ratios.begin(), ratios.end());
  const double ratio = ratios[ratios.size() / 2];
  state.counters["ratio"] = ratio;
  state.counters["windowed_us"] = windowed * 1e6 / double(state.iterations());
  state.counters["full_us"] = full * 1e6 / double(state.iterations());
  if (ratio > 3.0)
    state.SkipWithError(("over the limit: a full-screen frame takes " + std::to_string(ratio) +
                         " times a windowed one, at most 3 (on average " + std::to_string(state.counters["full_us"]) +
                         " us against " + std::to_string(state.counters["windowed_us"]) + " us)")
                            .c_str());
}
BENCHMARK(BM_FullScreenAgainstWindowed)->MinTime(1.0);

}  // namespace
