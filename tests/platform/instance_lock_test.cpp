// The one-copy-per-folder lock. A lock lives with its process, so every
// claim here runs in a child process of its own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

struct ClaimResult {
  bool claimed;
  std::string said;  // what the child wrote on standard error
};

// Claims the lock on `folder` in a fresh child process.
ClaimResult ClaimInChild(const std::string& folder) {
  int err[2];
  if (pipe(err) != 0) ADD_FAILURE() << "pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(err[1], 2);
    close(err[0]);
    _exit(ClaimInstanceLock(folder) ? 1 : 0);
  }
  close(err[1]);
  std::string said;
  char buf[256];
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) said.append(buf, size_t(n));
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return {WIFEXITED(status) && WEXITSTATUS(status) == 1, said};
}

// A running copy: a child that holds the lock on a folder until destroyed.
class RunningCopy {
 public:
  explicit RunningCopy(const std::string& folder) {
    int ready[2], stop[2];
    if (pipe(ready) != 0 || pipe(stop) != 0) ADD_FAILURE() << "pipe";
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(stop[1]);
      const char ok = ClaimInstanceLock(folder) ? 'y' : 'n';
      if (write(ready[1], &ok, 1) != 1) _exit(2);
      char c;
      while (read(stop[0], &c, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(stop[0]);
    stop_ = stop[1];
    char ok = 0;
    if (read(ready[0], &ok, 1) != 1) ok = 0;
    close(ready[0]);
    claimed = ok == 'y';
  }
  ~RunningCopy() {
    close(stop_);
    waitpid(pid_, nullptr, 0);
  }
  bool claimed = false;

 private:
  pid_t pid_ = -1;
  int stop_ = -1;
};

class InstanceLock : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("tarnell-lock-test-" + std::to_string(getpid()));
    fs::create_directories(root_ / "a");
    fs::create_directories(root_ / "b");
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Folder(const char* name) const { return (root_ / name).string(); }

  fs::path root_;
};

TEST_F(InstanceLock, OneCopyPerFolder) {
  EXPECT_TRUE(ClaimInChild(Folder("a")).claimed) << "a lone copy runs";
  {
    RunningCopy first(Folder("a"));
    ASSERT_TRUE(first.claimed);
    const ClaimResult second = ClaimInChild(Folder("a"));
    EXPECT_FALSE(second.claimed) << "a second copy from the same folder ends";
    EXPECT_EQ(second.said, "") << "and says nothing";
    EXPECT_TRUE(ClaimInChild(Folder("b")).claimed) << "a copy from another folder runs";
  }
  EXPECT_TRUE(ClaimInChild(Folder("a")).claimed) << "once the first copy has ended, a new one runs";
}

// Anything another user may put at a fixed name in /tmp: a directory, or a
// file someone holds locked. The name is the one an earlier build used for
// its lock file, per user and per folder.
TEST_F(InstanceLock, NothingPlantedInTmpChangesTheCheck) {
  const std::string planted = "/tmp/tarnell-" + std::to_string(getuid()) + "-" +
                              std::to_string(std::hash<std::string>{}(Folder("a"))) + ".lock";
  struct Plant {
    const char* what;
    std::function<int()> make;  // returns a descriptor to keep open, or -1
  } plants[] = {
      {"a directory", [&] { return mkdir(planted.c_str(), 0700) == 0 ? -1 : -2; }},
      {"a file held locked", [&] {
         const int fd = open(planted.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
         if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) return -2;
         return fd;
       }},
  };
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.what);
    fs::remove_all(planted);
    const int keep = p.make();
    ASSERT_NE(keep, -2) << "cannot plant at " << planted;
    EXPECT_TRUE(ClaimInChild(Folder("a")).claimed) << "a lone copy runs";
    {
      RunningCopy first(Folder("a"));
      EXPECT_TRUE(first.claimed);
      EXPECT_FALSE(ClaimInChild(Folder("a")).claimed) << "a second copy still ends";
    }
    if (keep >= 0) close(keep);
    fs::remove_all(planted);
  }
}

TEST_F(InstanceLock, AFolderThatCannotBeLockedIsReportedAndTheCopyRuns) {
  const ClaimResult r = ClaimInChild(Folder("gone"));
  EXPECT_TRUE(r.claimed);
  EXPECT_NE(r.said.find("cannot tell whether another copy runs"), std::string::npos) << r.said;
  EXPECT_NE(r.said.find(Folder("gone")), std::string::npos) << r.said;
}

}  // namespace
}  // namespace platform
