// Mixing all twelve of the game's sounds at once, each playing looped with
// its own pan and pitch, as the audio callback does: 44.1 kHz stereo in
// blocks of 1024 frames. One iteration is one second of audio.
// Target: under 1% of one core, 10 ms of render time per second of audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/sound_mixer.h"
#include "platform/backend.h"

namespace {

constexpr int kRate = 44100, kBlock = 1024;
constexpr double kTargetPercent = 1.0;

void BM_MixTwelvePlayingBuffers(benchmark::State& state) {
  platform::Mixer mixer(kRate);
  for (int n = 1; n <= 12; ++n) {
    char path[64];
    std::snprintf(path, sizeof path, "/tarnell_w%02d.wav", n);
    platform::SoundData data;
    std::string why;
    if (!platform::LoadWav(platform::ExecutableFolder() + path, data, why)) {
      state.SkipWithError(("the game's sounds are not beside the benchmark: " + why).c_str());
      return;
    }
    const int id = mixer.Add(std::move(data));
    mixer.Play(id, true);
    mixer.SetPan(id, -800 + 130 * n);
    mixer.SetFrequency(id, mixer.State(id).frequency + 97 * n);  // off the file's rate: every buffer resamples
  }
  std::vector<int16_t> out(size_t(kBlock) * 2);
  double seconds = 0;
  long loud = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < kRate; done += kBlock) {
      mixer.Render(out.data(), std::min(kBlock, kRate - done));
      benchmark::DoNotOptimize(out.data());
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (int16_t s : out) loud += s != 0;
  }
  if (loud == 0) {
    state.SkipWithError("the mix came out silent: nothing measured");
    return;
  }
  const double percent = 100.0 * seconds / double(state.iterations());
  state.counters["ms_per_audio_s"] = percent * 10.0;
  state.counters["core_percent"] = percent;
  if (percent >= kTargetPercent) state.SkipWithError("over the target of 1% of one core");
}
BENCHMARK(BM_MixTwelvePlayingBuffers)->Unit(benchmark::kMillisecond);

}  // namespace
