#include "platform/system.h"

#include "platform/controls.h"
#include "platform/dialog_widgets.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

namespace {
std::unique_ptr<Backend> g_backend;
}  // namespace

Backend& TheBackend() {
  if (!g_backend) {
    std::fputs("tarnell: no platform backend installed\n", stderr);
    std::abort();
  }
  return *g_backend;
}

std::vector<Form*>& AllForms();

void SetBackend(std::unique_ptr<Backend> backend) {
  for (Form* f : AllForms()) f->DetachWindow();
  for (DialogForm* d : AllDialogForms()) d->DetachWindow();
  g_backend = std::move(backend);
}

uint32_t GetTickCount() { return TheBackend().Ticks(); }
void Sleep(uint32_t ms) { TheBackend().Delay(ms); }
ScreenInfo GetScreen() { return TheBackend().Screen(); }

bool SetCursorPos(int x, int y) {
  TheBackend().WarpMouse(x, y);
  return true;
}

std::string ProgramFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

bool PrevInstance() { return !TheBackend().ClaimInstance(); }

bool ClaimInstanceLock() {
  // One copy per program folder: two copies would share one settings file.
  static int lockFd = -1;
  if (lockFd >= 0) return true;
  const std::string key = std::to_string(std::hash<std::string>{}(ProgramFolder()));
  const std::string path = "/tmp/tarnell-" + std::to_string(getuid()) + "-" + key + ".lock";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // without a lock file we cannot tell; let this copy run
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

void FatalError(const std::string& message) {
  std::fprintf(stderr, "tarnell: %s\n", message.c_str());
  TheBackend().ShowFatal(message);
  TheBackend().Exit(1);
  std::abort();  // a backend's Exit never comes back
}

void EndProgram(int code) {
  TheBackend().Exit(code);
  std::abort();
}

}  // namespace platform
