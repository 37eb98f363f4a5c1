// What a frame costs: composing the main window against a plain copy of an
// 800x600 32-bit image, and the repaint after one sprite move.
// Targets: a full frame at most 3x the plain copy; a sprite move's repaint
// at most a tenth of a full frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "forms/frm_main.h"
#include "game/screen_layout.h"
#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "ready_window.h"
#include "render/sprites.h"

namespace {

using namespace tarnell;
using tarnell::bench::ReadyWindow;
using namespace platform;

void BM_PlainCopy800x600(benchmark::State& state) {
  std::vector<uint32_t> from(800 * 600, 0x123456), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopy800x600);

void BM_FullFrame(benchmark::State& state) {
  FrmMain& f = ReadyWindow();
  for (auto _ : state) {
    f.PaintAll();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FullFrame);

void BM_SpriteMoveRepaint(benchmark::State& state) {
  FrmMain& f = ReadyWindow();
  PictureBox& heli = *S.Sprites[0];
  int x = 50;
  for (auto _ : state) {
    x = x == 50 ? 53 : 50;
    heli.Move(x, 50);
    f.PaintInvalid();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SpriteMoveRepaint);

}  // namespace
