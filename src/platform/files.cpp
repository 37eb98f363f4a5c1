#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

bool OpensAsRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  close(fd);
  return regular;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) bytes.append(buffer, size_t(n));
    else if (n == 0) break;
    else if (errno != EINTR) {
      ok = false;
      break;
    }
  }
  close(fd);
  if (!ok) bytes.clear();
  return ok;
}

namespace {

// The file a chain of symbolic links ends at, each relative target counted
// from its link's folder; a loop is left to the open that follows to report.
std::string FollowLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).string();
  }
  return path;
}

bool WriteAll(int fd, const std::string& bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += size_t(n);
    else if (n == 0) {
      errno = EIO;
      return false;
    } else if (errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ReplaceFileContent(const std::string& path, const std::string& bytes, std::string& reason) {
  if (path.empty()) {
    reason = std::strerror(ENOENT);
    return false;
  }
  const std::string file = FollowLinks(path);
  const std::string temp = file + ".new";
  auto fail = [&reason](int err, const std::string& about) {
    reason = about + std::strerror(err);
    return false;
  };

  // A save that was killed may have left its temporary file behind. Whatever
  // else stands there (a folder) stays, and the exclusive create reports it.
  unlink(temp.c_str());

  // Opening the file for writing, without truncating it, stops the save of
  // a file we may not write, just as writing it in place would.
  mode_t mode = 0666;
  bool keepMode = false;
  int fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st;
    const bool known = fstat(fd, &st) == 0;
    const int err = errno;
    close(fd);
    if (!known) return fail(err, "");
    mode = st.st_mode & 07777;
    keepMode = true;
  } else if (errno != ENOENT) {
    return fail(errno, "");
  }

  fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return fail(errno, temp + ": ");
  int err = 0;
  // The umask may have taken bits away that the old file had.
  if (keepMode && fchmod(fd, mode) != 0) err = errno;
  if (err == 0 && !WriteAll(fd, bytes)) err = errno;
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(temp.c_str(), file.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(temp.c_str());
    return fail(err, "");
  }

  // The rename itself reaches the disk with the folder. The new content is
  // in place already, so a folder that cannot be flushed stops nothing.
  const std::string folder = fs::path(file).parent_path().string();
  const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace platform
