/*
 * Holds an exclusive flock on a ".lock" file beside the results file, trying every 10 ms until it
 * is granted or the wait runs out.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "results/file_access.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLockWaitMs = 5000;

void SleepMs(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1'000'000};
  // An interrupted sleep leaves the remaining time in t, so the loop sleeps only the rest.
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

}  // namespace

TFileLock::TFileLock(const fs::path& file) {
  fs::path lock = file;
  lock += ".lock";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Another user's lock file still locks when it can only be read.
  if (fd < 0 && errno == EACCES) fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) ThrowIfFailed({"create", errno}, lock);
  for (int waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    // Kept at once, because close may change errno.
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd);
      ThrowIfFailed({"lock", error}, lock);
    }
    if (waited >= kLockWaitMs) {
      ::close(fd);
      throw EResultsFileError("Cannot lock " + Shown(lock) + ": another program has held it for " +
                              std::to_string(kLockWaitMs / 1000) + " seconds");
    }
    SleepMs(10);
  }
  handle_ = fd;
}

// Closing the descriptor lets the flock go; the lock file stays on disk for the next holder.
TFileLock::~TFileLock() { ::close(int(handle_)); }
