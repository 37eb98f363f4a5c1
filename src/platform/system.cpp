#include "platform/system.h"

#include "platform/controls.h"
#include "platform/dialog_widgets.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
LocalDate Today() { return TheBackend().Today(); }
ScreenInfo GetScreen() { return TheBackend().Screen(); }

bool SetCursorPos(int x, int y) {
  TheBackend().WarpMouse(x, y);
  return true;
}

std::string ExecutableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string Backend::ProgramFolder() { return ExecutableFolder(); }

std::string ProgramFolder() { return g_backend ? g_backend->ProgramFolder() : ExecutableFolder(); }

bool PrevInstance() { return !TheBackend().ClaimInstance(); }

bool ClaimInstanceLock(const std::string& folder) {
  // One copy per program folder: two copies would share one settings file.
  // The lock is the folder itself, which only its owner can replace; a name
  // in a shared folder such as /tmp could be taken first by anyone.
  static int lockFd = -1;
  if (lockFd >= 0) return true;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    std::fprintf(stderr, "tarnell: cannot tell whether another copy runs (%s: %s); starting anyway\n",
                 folder.c_str(), std::strerror(errno));
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    close(fd);
    if (err == EWOULDBLOCK) return false;
    std::fprintf(stderr, "tarnell: cannot tell whether another copy runs (lock on %s: %s); starting anyway\n",
                 folder.c_str(), std::strerror(err));
    return true;
  }
  lockFd = fd;  // held until the process ends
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

namespace {
std::function<void()> g_quitHandler;
}  // namespace

void SetQuitHandler(std::function<void()> handler) { g_quitHandler = std::move(handler); }

void RequestQuit() {
  if (g_quitHandler) g_quitHandler();
  EndProgram(0);  // a handler that came back still ends the program
}

}  // namespace platform
