// One step of the title fade: the scene's 8-bit copy drawn through one
// level's colour table into the fade layer, and the layer's refresh, with
// the logo standing over it as in the fade up; against a plain copy of an
// 800x600 32-bit image. Target: at most 4 times the plain copy; a figure
// over that fails.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "forms/frm_main.h"
#include "interleaved_ratio.h"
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

void BM_FadeStepAgainstPlainCopy(benchmark::State& state) {
  Fade fade;
  tarnell::bench::MeasureRatio(
      state,
      [&] {
        fade.PlainCopy();
        benchmark::DoNotOptimize(fade.to.data());
        benchmark::ClobberMemory();
      },
      [&] { fade.Step(); }, 4.0, {"a fade step", "a plain copy", "step_us", "copy_us"});
}
BENCHMARK(BM_FadeStepAgainstPlainCopy)->MinTime(1.0);

}  // namespace
