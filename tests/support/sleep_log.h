// A fresh run on a headless backend that also notes every sleep in order with
// the device calls, so a test can read where the game pauses between sounds.
// A test can put notes of its own in between (what it saw at a poll).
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
    Note("Sleep(" + std::to_string(ms) + ")");
    HeadlessBackend::Delay(ms);
  }
  // Puts a line into the trace after the device calls made so far.
  void Note(const std::string& what) { notes_.push_back({DeviceCalls().size(), what}); }
  // Starts a trace: clears the device calls, the sleeps and the notes together.
  void Clear() {
    DeviceCalls().clear();
    notes_.clear();
  }
  // The device calls, sleeps and notes since Clear, in order, as
  // "PlaySound(2, -1, 0)" and "Sleep(300)".
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    size_t s = 0;
    const std::vector<DeviceCall>& calls = DeviceCalls();
    for (size_t i = 0; i <= calls.size(); ++i) {
      for (; s < notes_.size() && notes_[s].first == i; ++s) out.push_back(notes_[s].second);
      if (i < calls.size()) {
        std::ostringstream os;
        os << calls[i];
        out.push_back(os.str());
      }
    }
    return out;
  }

 private:
  std::vector<std::pair<size_t, std::string>> notes_;  // (device calls made before it, the line)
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
