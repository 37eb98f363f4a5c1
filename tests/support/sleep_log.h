// A fresh run on a headless backend that also notes every sleep in order with
// the device calls, so a test can read where the game pauses between sounds.
#pragma once

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/input.h"
#include "support/game_session.h"

namespace tarnell::testing {

class SleepLog : public platform::HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  std::function<void(uint32_t)> onSleep;  // called before each sleep
  void Delay(uint32_t ms) override {
    if (onSleep) onSleep(ms);
    sleeps_.push_back({DeviceCalls().size(), ms});
    HeadlessBackend::Delay(ms);
  }
  // Starts a trace: clears the device calls and the sleeps together.
  void Clear() {
    DeviceCalls().clear();
    sleeps_.clear();
  }
  // The device calls and sleeps since Clear, in order, as "PlaySound(2, -1, 0)"
  // and "Sleep(300)".
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    size_t s = 0;
    const std::vector<DeviceCall>& calls = DeviceCalls();
    for (size_t i = 0; i <= calls.size(); ++i) {
      for (; s < sleeps_.size() && sleeps_[s].first == i; ++s) out.push_back("Sleep(" + std::to_string(sleeps_[s].second) + ")");
      if (i < calls.size()) {
        std::ostringstream os;
        os << calls[i];
        out.push_back(os.str());
      }
    }
    return out;
  }

 private:
  std::vector<std::pair<size_t, uint32_t>> sleeps_;  // (device calls made before it, ms)
};

inline SleepLog& FreshRunWithSleepLog() {
  FreshRun();
  auto log = std::make_unique<SleepLog>(platform::ScreenInfo{}, 100000);
  SleepLog& ref = *log;
  platform::SetBackend(std::move(log));
  platform::ResetKeyState();
  return ref;
}

// The first n entries of a trace, or all of it when shorter.
inline std::vector<std::string> Head(const std::vector<std::string>& trace, size_t n) {
  return {trace.begin(), trace.begin() + std::ptrdiff_t(std::min(n, trace.size()))};
}

}  // namespace tarnell::testing
