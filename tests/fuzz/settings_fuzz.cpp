// Feeds any bytes to LoadSettings as the settings file. Nothing may stop the
// program, and the load is a fixed point: what it read, saved and loaded
// again, reads the same.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/state.h"
#include "platform/headless/headless_backend.h"
#include "platform/system.h"
#include "records/records_state.h"
#include "records/settings.h"

using namespace tarnell;

namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
}

// What the start-up holds before it loads: the built-in tables (here with
// fixed dates, as the day plays no part) and the sound setting.
void BeforeLoad() {
  ResetRecords();
  for (size_t i = 0; i < size_t(kBestEntries); ++i) {
    R.BestDates[i] = "01/05";
    R.BestTimes[i] = int32_t(i < 24 ? 60000 + (i % 3) * 10000 : 250000 + (i % 3) * 50000);
    R.BestNames[i] = "KORBO";
  }
  R.SoundSetting = "ON";
}

bool Same(const Records& a, const Records& b) {
  return a.BestDates == b.BestDates && a.BestTimes == b.BestTimes && a.BestNames == b.BestNames &&
         a.ReservedLine == b.ReservedLine && a.SoundSetting == b.SoundSetting && a.PlayerName == b.PlayerName &&
         a.FullScreen == b.FullScreen;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::UseHeadless();
  // A memory-backed folder where there is one: every save flushes to disk.
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/tarnell-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) {
    std::perror("settings_fuzz: cannot make a folder");
    std::abort();
  }
  g_folder = pattern;
  std::atexit(RemoveFolder);
  M.AppDir = g_folder + "/";
  M.SettingsPath = M.AppDir + "Tarnell.ini";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(M.SettingsPath, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  try {
    BeforeLoad();
    LoadSettings();
    const Records first = R;
    SaveSettings();
    BeforeLoad();
    LoadSettings();
    if (!Same(first, R)) {
      std::fputs("settings_fuzz: a saved load reads back otherwise\n", stderr);
      std::abort();
    }
  } catch (const platform::ProgramExit& e) {
    std::fprintf(stderr, "settings_fuzz: the program stopped: %s\n", e.message.c_str());
    std::abort();
  }
  return 0;
}
