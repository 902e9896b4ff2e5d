#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "results/file_access.h"
#include "results/file_access_parts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLockWaitMs = 5000;

[[noreturn]] void Fail(const std::string& action, const fs::path& path, int error) {
  throw EResultsFileError("Cannot " + action + " " + Shown(path) + ": " + std::strerror(error));
}

fs::file_type TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return fs::file_type::regular;
  if (S_ISDIR(mode)) return fs::file_type::directory;
  if (S_ISFIFO(mode)) return fs::file_type::fifo;
  if (S_ISCHR(mode)) return fs::file_type::character;
  if (S_ISBLK(mode)) return fs::file_type::block;
  if (S_ISSOCK(mode)) return fs::file_type::socket;
  return fs::file_type::unknown;
}

std::string WhyRefused(const struct stat& st, std::size_t limit) {
  return Unacceptable(TypeOf(st.st_mode), std::uintmax_t(st.st_size), limit);
}

TFileIdentity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size,
          std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

TFileRead Refused(std::string cause, const struct stat* st = nullptr) {
  TFileRead r;
  r.Outcome = TFileRead::kRefused;
  r.Cause = std::move(cause);
  if (st != nullptr) r.Identity = IdentityOf(*st);
  return r;
}

TFileRead Unreadable(int error) {
  TFileRead r;
  r.Outcome = TFileRead::kUnreadable;
  r.Cause = std::strerror(error);
  return r;
}

void SyncFolder(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done either way; this only makes it last through a crash.
  ::fsync(fd);
  ::close(fd);
}

void SleepMs(long ms) {
  timespec t{ms / 1000, (ms % 1000) * 1'000'000};
  while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
  }
}

// The permission bits a new file gets (0666 less the umask).
mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

mode_t PermissionsOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return NewFileMode();
  return st.st_mode & 07777;
}

}  // namespace

TWriteCall SystemWrite() { return ::write; }

TFileRead ReadSmallFile(const fs::path& path, std::size_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    if (errno == ELOOP) return Refused("it is a loop of links, not a results file");
    return Unreadable(errno);
  }
  // Checked before opening: opening a FIFO or a device can block or act.
  if (std::string why = WhyRefused(st, limit); !why.empty()) return Refused(std::move(why), &st);
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Unreadable(errno);
  }
  struct TCloser {
    int fd;
    ~TCloser() { ::close(fd); }
  } closer{fd};
  // Whatever the name leads to now is what is read.
  if (::fstat(fd, &st) != 0) return Unreadable(errno);
  if (std::string why = WhyRefused(st, limit); !why.empty()) return Refused(std::move(why), &st);

  TFileRead r;
  r.Identity = IdentityOf(st);
  // Room for the file as it stands and one byte more, which shows a file
  // that grew meanwhile; a growing file gets more room, up to one byte over
  // the limit. Sized by the file, not the limit: a buffer of the limit's size
  // would be cleared and touched whole at every start.
  r.Bytes.resize(std::min(std::size_t(st.st_size), limit) + 1);
  std::size_t done = 0;
  while (true) {
    if (done == r.Bytes.size()) {
      if (done > limit) break;
      r.Bytes.resize(std::min(done * 2, limit + 1));
    }
    const ssize_t n = ::read(fd, r.Bytes.data() + done, r.Bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Unreadable(errno);
    if (n == 0) break;
    done += std::size_t(n);
  }
  if (done > limit) {
    return Refused(GrewTooLarge(limit), &st);
  }
  r.Bytes.resize(done);
  r.Bytes.shrink_to_fit();
  r.Outcome = TFileRead::kRead;
  return r;
}

bool RenameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    SyncFolder(FolderOf(from));
    return true;
  }
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) Fail("move aside", from, errno);
  // A file system without the no-replace rename: the name was free a moment ago.
  if (::rename(from.c_str(), to.c_str()) != 0) Fail("move aside", from, errno);
  SyncFolder(FolderOf(from));
  return true;
}

TFileLock::TFileLock(const fs::path& file) {
  fs::path lock = file;
  lock += ".lock";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Another user's lock file still locks when it can only be read.
  if (fd < 0 && errno == EACCES) fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Fail("create", lock, errno);
  for (int waited = 0;; waited += 10) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd);
      Fail("lock", lock, error);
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

TFileLock::~TFileLock() { ::close(int(handle_)); }

std::string ReadOnlyCause(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  // The superuser may write anything: the bits say what the player wants.
  if ((st.st_mode & 0222) == 0) return "the file is read-only";
  if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

void ReplaceFile(const fs::path& file, const std::string& bytes, bool keepPermissions,
                 const TWriteCall& write) {
  const mode_t mode = keepPermissions ? PermissionsOf(file) : NewFileMode();
  // A name made exclusively, unlike a process id, which a process of another
  // PID namespace, or a stale file of a crashed run, may hold.
  std::string temp = file.string() + std::string(kTempSuffix) + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) Fail("create", file, errno);
  // Closes the descriptor and removes the unfinished file unless it was
  // renamed into place: the file this call created, and no other.
  struct TUnfinished {
    int fd;
    const std::string& name;
    bool done = false;
    ~TUnfinished() {
      if (fd >= 0) ::close(fd);
      if (!done) ::unlink(name.c_str());
    }
  } unfinished{fd, temp};

  if (::fchmod(fd, mode) != 0) Fail("write", file, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("write", file, n < 0 ? errno : EIO);
    done += std::size_t(n);
  }
  if (::fsync(fd) != 0) Fail("write", file, errno);
  unfinished.fd = -1;
  if (::close(fd) != 0) Fail("write", file, errno);
  if (::rename(temp.c_str(), file.c_str()) != 0) Fail("replace", file, errno);
  unfinished.done = true;
  SyncFolder(FolderOf(file));
}

bool IsOwnFile(const fs::path& file) {
  struct stat st {};
  return ::lstat(file.c_str(), &st) == 0 && st.st_uid == ::geteuid();
}
