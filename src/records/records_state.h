// The best-time tables and the persistent settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarnell {

// 27 entries: stage s uses 3s-3 .. 3s-1, best first; 24 to 26 the total.
constexpr int kBestEntries = 27;

struct Records {
  std::array<std::string, kBestEntries> BestDates;
  std::array<int32_t, kBestEntries> BestTimes{};
  std::array<std::string, kBestEntries> BestNames;
  std::string ReservedLine;  // the settings file's 28th line, written back as read
  std::string PlayerName;
  std::string SoundSetting = "ON";
  int32_t FullScreen = 0;
};

extern Records R;
void ResetRecords();

}  // namespace tarnell
