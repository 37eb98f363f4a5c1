// Two jobs timed against each other in one run, so that their ratio is
// measured under the same load: in alternating blocks of 20 runs each, so
// that neither finds the caches as the other left them. The figure is the
// median of the blocks' ratios: another program's burst on a shared machine
// spoils a few blocks, not the figure. A figure over the limit fails.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace tarnell::bench {

struct RatioNames {
  std::string measured, base;  // as the failure says them: "a fade step", "a plain copy"
  std::string measuredCounter, baseCounter;
};

// A limit as people write it: 3, not 3.000000.
inline std::string Figure(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

inline void MeasureRatio(benchmark::State& state, const std::function<void()>& base,
                         const std::function<void()>& measured, double limit, const RatioNames& names) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 20;
  double baseSum = 0, measuredSum = 0;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) base();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) measured();
    const auto t2 = Clock::now();
    benchmark::ClobberMemory();
    const double b = std::chrono::duration<double>(t1 - t0).count() / kBlock;
    const double m = std::chrono::duration<double>(t2 - t1).count() / kBlock;
    if (b <= 0) return state.SkipWithError((names.base + " took no measurable time").c_str());
    baseSum += b;
    measuredSum += m;
    ratios.push_back(m / b);
  }
  std::sort(ratios.begin(), ratios.end());
  const double ratio = ratios[ratios.size() / 2];
  const double baseUs = baseSum * 1e6 / double(state.iterations());
  const double measuredUs = measuredSum * 1e6 / double(state.iterations());
  state.counters["ratio"] = ratio;
  state.counters[names.baseCounter] = baseUs;
  state.counters[names.measuredCounter] = measuredUs;
  if (ratio > limit)
    state.SkipWithError(("over the limit: " + names.measured + " takes " + std::to_string(ratio) + " times " +
                         names.base + ", at most " + Figure(limit) + " (on average " +
                         std::to_string(measuredUs) + " us against " + std::to_string(baseUs) + " us)")
                            .c_str());
}

}  // namespace tarnell::bench
