#include "results/file_access.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr int kMaxBadNames = 1000;
constexpr int kLockWaitMs = 5000;

[[noreturn]] void Fail(const std::string& action, const fs::path& path, int error) {
  throw EResultsFileError("Cannot " + action + " " + Shown(path) + ": " + std::strerror(error));
}

void SleepMs(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1'000'000};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

}  // namespace

std::string Shown(const fs::path& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return (ec ? path : full.lexically_normal()).string();
}

void ThrowIfFailed(const TFileFailure& failure, const fs::path& file) {
  if (failure) Fail(failure.Action, file, failure.Error);
}

fs::path FreeBadName(const fs::path& path) {
  for (int n = 0; n < kMaxBadNames; ++n) {
    fs::path candidate = path;
    candidate += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    struct stat st {};
    if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
  }
  throw EResultsFileError("Cannot move " + Shown(path) + " aside: " + std::to_string(kMaxBadNames) +
                          " damaged copies are there already");
}

fs::path MoveAside(const fs::path& path) {
  for (int attempt = 0; attempt < kMaxBadNames; ++attempt) {
    const fs::path bad = FreeBadName(path);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0) {
      SyncFolderOf(path);
      return bad;
    }
    if (errno == EEXIST) continue;  // taken since it was found free
    if (errno != EINVAL && errno != ENOSYS) Fail("move aside", path, errno);
    // A file system without the no-replace rename: the name was free a
    // moment ago.
    if (::rename(path.c_str(), bad.c_str()) != 0) Fail("move aside", path, errno);
    SyncFolderOf(path);
    return bad;
  }
  Fail("move aside", path, EEXIST);
}

TFileLock::TFileLock(const fs::path& file) {
  fs::path lock = file;
  lock += ".lock";
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Another user's lock file still locks when it can only be read.
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) Fail("create", lock, errno);
  for (int waited = 0;; waited += 10) {
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd_);
      Fail("lock", lock, error);
    }
    if (waited >= kLockWaitMs) {
      ::close(fd_);
      throw EResultsFileError("Cannot lock " + Shown(lock) + ": another program has held it for " +
                              std::to_string(kLockWaitMs / 1000) + " seconds");
    }
    SleepMs(10);
  }
}

TFileLock::~TFileLock() { ::close(fd_); }
