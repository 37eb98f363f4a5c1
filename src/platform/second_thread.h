// A second thread for a large job of a frame, the full screen's scaling:
// the work split in two halves that run side by side.
#pragma once

#include <functional>

namespace platform {

// Runs `here` on this thread and `there` on the helper thread at the same
// time, and returns when both are done. One caller at a time; the helper is
// started at the first call and sleeps in between.
void RunBeside(const std::function<void()>& here, const std::function<void()>& there);

// Below this many pixels a job costs less than handing half of it over.
constexpr long kWorthASecondThread = 64 * 1024;

}  // namespace platform
