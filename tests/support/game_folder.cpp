/*
 * Builds a temporary directory of symlinks to the entries beside the test binary and registers it
 * as the headless backend's default program folder. The recorded link names later separate those
 * entries from what a run added.
 */
#include "support/game_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/headless/headless_backend.h"

namespace tarnell::testing {
namespace fs = std::filesystem;

namespace {

struct GameFolder {
  std::string path;
  std::set<std::string> links;
  // A forked child inherits this object; the stored pid keeps its exit from deleting the parent's
  // folder.
  pid_t owner = getpid();

  GameFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarnell-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) {
      std::perror("tarnell tests: cannot make a game folder");
      std::abort();
    }
    path = pattern;
    for (const fs::directory_entry& e : fs::directory_iterator(platform::ExecutableFolder())) {
      const std::string name = e.path().filename().string();
      // Matches by prefix, so "Tarnell.ini.bak" is skipped too.
      if (name.rfind("Tarnell.ini", 0) == 0) continue;  // a stray settings file stays out
      fs::create_symlink(e.path(), fs::path(path) / name);
      links.insert(name);
    }
    platform::HeadlessBackend::SetDefaultProgramFolder(path);
  }
  ~GameFolder() {
    std::error_code ec;
    // With ec, a failed removal doesn't throw out of the destructor.
    if (getpid() == owner) fs::remove_all(path, ec);
  }
};

GameFolder& Folder() {
  // Built on the first call, so static initializers elsewhere may call this too.
  static GameFolder folder;
  return folder;
}

// Made before any test runs, so that every headless backend reports it.
const bool kMadeAtStart = (Folder(), true);

}  // namespace

const std::string& TestGameFolder() { return Folder().path; }

void EmptyTestGameFolder() {
  GameFolder& f = Folder();
  for (const fs::directory_entry& e : fs::directory_iterator(f.path)) {
    // Compares names only: a file that replaced a link under its name stays.
    if (f.links.count(e.path().filename().string())) continue;
    fs::remove_all(e.path());
  }
}

}  // namespace tarnell::testing
