#include "platform/second_thread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace platform {

namespace {

inline void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

// The helper sleeps between jobs, costing nothing while the game waits. It
// is never stopped: it ends with the process, and a child forked later,
// which has no such thread, does both jobs itself.
class SecondThread {
 public:
  static SecondThread& Get() {
    static SecondThread* const t = new SecondThread;
    return *t;
  }
  void Run(const std::function<void()>& here, const std::function<void()>& there) {
    if (getpid() != owner_) {
      here();
      there();
      return;
    }
    std::lock_guard<std::mutex> one(caller_);
    job_ = &there;
    const uint32_t n = started_.fetch_add(1) + 1;
    started_.notify_one();
    here();
    // The other half ends about when this one does, and waking from a sleep
    // costs more than that wait on a virtual machine: spin a while first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
    while (finished_.load() != n && std::chrono::steady_clock::now() < until) Pause();
    for (uint32_t f = finished_.load(); f != n; f = finished_.load()) finished_.wait(f);
  }

 private:
  SecondThread() : owner_(getpid()) { std::thread([this] { Loop(); }).detach(); }
  void Loop() {
    for (uint32_t seen = 0;;) {
      started_.wait(seen);
      seen = started_.load();
      (*job_)();
      finished_.store(seen);
      finished_.notify_one();
    }
  }
  const pid_t owner_;
  std::mutex caller_;
  const std::function<void()>* job_ = nullptr;
  std::atomic<uint32_t> started_{0}, finished_{0};
};

}  // namespace

void RunBeside(const std::function<void()>& here, const std::function<void()>& there) {
  SecondThread::Get().Run(here, there);
}

}  // namespace platform
