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

constexpr int kMaxLinks = 40;  // as the kernel follows them
constexpr int kMaxBadNames = 1000;
constexpr int kLockWaitMs = 5000;
constexpr std::int64_t kStaleNs = 60'000'000'000;  // a minute
constexpr std::string_view kTempSuffix = ".tmp";

[[noreturn]] void Fail(const std::string& action, const fs::path& path, int error) {
  throw EResultsFileError("Cannot " + action + " " + Shown(path) + ": " + std::strerror(error));
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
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

// Why a file of this type and size is no results file, or "".
std::string Unacceptable(const struct stat& st, std::size_t limit) {
  if (!S_ISREG(st.st_mode)) return "it is " + KindOf(st.st_mode) + ", not a results file";
  if (std::uintmax_t(st.st_size) > limit) {
    return "it is " + std::to_string(st.st_size) + " bytes long, larger than a results file (" +
           std::to_string(limit) + " bytes at most)";
  }
  return {};
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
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

// What mkostemp puts after the fixed part of the name.
bool IsTempTail(std::string_view tail) {
  if (tail.size() != 6) return false;
  for (char c : tail) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Earlier versions named the unfinished file after the process id.
bool IsProcessIdTail(std::string_view tail) {
  if (tail.empty() || tail.size() > 10) return false;
  for (char c : tail) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string Shown(const fs::path& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  return (ec ? path : full.lexically_normal()).string();
}

TFileRead ReadSmallFile(const fs::path& path, std::size_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    if (errno == ELOOP) return Refused("it is a loop of links, not a results file");
    return Unreadable(errno);
  }
  // Checked before opening: opening a FIFO or a device can block or act.
  if (std::string why = Unacceptable(st, limit); !why.empty()) return Refused(std::move(why), &st);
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
  if (std::string why = Unacceptable(st, limit); !why.empty()) return Refused(std::move(why), &st);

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
    return Refused("it is larger than a results file (" + std::to_string(limit) + " bytes at most)",
                   &st);
  }
  r.Bytes.resize(done);
  r.Bytes.shrink_to_fit();
  r.Outcome = TFileRead::kRead;
  return r;
}

TReplaceTarget ReplaceTarget(const fs::path& name) {
  fs::path p = name;
  for (int i = 0; i <= kMaxLinks; ++i) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {p, false};  // missing: created there
    if (S_ISREG(st.st_mode)) return {p, false};
    if (!S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : FolderOf(p) / to;
  }
  return {name, true};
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
      SyncFolder(FolderOf(path));
      return bad;
    }
    if (errno == EEXIST) continue;  // taken since it was found free
    if (errno != EINVAL && errno != ENOSYS) Fail("move aside", path, errno);
    // A file system without the no-replace rename: the name was free a
    // moment ago.
    if (::rename(path.c_str(), bad.c_str()) != 0) Fail("move aside", path, errno);
    SyncFolder(FolderOf(path));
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

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

void ReplaceFile(const fs::path& file, const std::string& bytes, mode_t mode,
                 const TWriteCall& write) {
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

void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + std::string(kTempSuffix);
  const fs::path dir = FolderOf(file);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view tail = std::string_view(name).substr(prefix.size());
    if (!IsTempTail(tail) && !IsProcessIdTail(tail)) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_uid != ::geteuid() || nowNs - IdentityOf(st).ModifiedNs < kStaleNs) continue;
    ::unlink(it->path().c_str());
  }
}
