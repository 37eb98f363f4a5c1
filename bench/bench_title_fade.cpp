// One step of the title fade: the scene's 8-bit copy drawn through one
// level's colour table into the fade layer, and the layer's refresh, with
// the logo standing over it as in the fade up; against a plain copy of an
// 800x600 32-bit image. Target: at most 4 times the plain copy; a figure
// over that fails.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "forms/frm_main.h"
#include "ready_window.h"
#include "render/title_fade.h"

namespace {

using namespace tarnell;
using tarnell::bench::ReadyWindow;
using namespace platform;

// The window as the fade up finds it: the layer over the play area with the
// scene's 8-bit copy prepared, the logo standing in the middle.
struct Fade {
  FrmMain& f = ReadyWindow();
  PictureBox& layer = f.picTitle(1);
  int32_t width = 800, height = 600, level = 1;
  std::vector<uint32_t> from = std::vector<uint32_t>(800 * 600, 0x123456), to = std::vector<uint32_t>(800 * 600);
  Fade() {
    layer.SetVisible(true);
    f.picTitle(0).SetVisible(true);
    int32_t levels = 20;
    PrepareFade(layer.hDC(), width, height, levels);
    f.PaintAll();
  }
  void Step() {
    level = level % 20 + 1;  // 1 to 20, all of them drawing
    DrawFadeLevel(layer.hDC(), width, height, level);
    layer.Refresh();
  }
  void PlainCopy() { std::memcpy(to.data(), from.data(), from.size() * 4); }
};

void BM_PlainCopy800x600(benchmark::State& state) {
  Fade fade;
  for (auto _ : state) {
    fade.PlainCopy();
    benchmark::DoNotOptimize(fade.to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopy800x600);

void BM_FadeStep(benchmark::State& state) {
  Fade fade;
  for (auto _ : state) {
    fade.Step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FadeStep);

// Both in one run, so that the ratio is measured under the same load: in
// blocks of 20 each, so that neither finds the caches as the other left them.
void BM_FadeStepAgainstPlainCopy(benchmark::State& state) {
  Fade fade;
  using Clock = std::chrono::steady_clock;
  double copy = 0, step = 0;
  constexpr int kBlock = 20;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) {
      fade.PlainCopy();
      benchmark::DoNotOptimize(fade.to.data());
      benchmark::ClobberMemory();
    }
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) fade.Step();
    const auto t2 = Clock::now();
    benchmark::ClobberMemory();
    copy += std::chrono::duration<double>(t1 - t0).count() / kBlock;
    step += std::chrono::duration<double>(t2 - t1).count() / kBlock;
  }
  if (copy <= 0) return state.SkipWithError("the plain copy took no measurable time");
  const double ratio = step / copy;
  state.counters["ratio"] = ratio;
  state.counters["copy_us"] = copy * 1e6 / double(state.iterations());
  state.counters["step_us"] = step * 1e6 / double(state.iterations());
  if (ratio > 4.0)
    state.SkipWithError(
        ("over the limit: a fade step takes " + std::to_string(ratio) + " times a plain copy, at most 4").c_str());
}
BENCHMARK(BM_FadeStepAgainstPlainCopy)->MinTime(1.0);

}  // namespace
