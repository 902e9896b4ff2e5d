#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/files.h"
#include "platform/files_shared.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kStaleNs = 60'000'000'000;  // a minute
constexpr std::string_view kTempSuffix = ".tmp";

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

// Why a file of this type and size is not the kind asked for, or "".
std::string Unacceptable(const struct stat& st, std::size_t limit, const std::string& kind) {
  if (!S_ISREG(st.st_mode)) return "it is " + KindOf(st.st_mode) + ", not " + kind;
  if (std::uintmax_t(st.st_size) > limit) {
    return "it is " + std::to_string(st.st_size) + " bytes long, larger than " + kind + " (" +
           std::to_string(limit) + " bytes at most)";
  }
  return {};
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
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

TFileRead ReadSmallFile(const fs::path& path, std::size_t limit, const std::string& kind) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {};
    if (errno == ELOOP) return Refused("it is a loop of links, not " + kind);
    return Unreadable(errno);
  }
  // Checked before opening: opening a FIFO or a device can block or act.
  if (std::string why = Unacceptable(st, limit, kind); !why.empty()) {
    return Refused(std::move(why), &st);
  }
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
  if (std::string why = Unacceptable(st, limit, kind); !why.empty()) {
    return Refused(std::move(why), &st);
  }

  return ReadOpenFile(IdentityOf(st), limit, kind,
                      [fd](char* into, std::size_t size, std::string& error) -> std::ptrdiff_t {
                        for (;;) {
                          const ssize_t n = ::read(fd, into, size);
                          if (n >= 0 || errno != EINTR) {
                            if (n < 0) error = std::strerror(errno);
                            return n;
                          }
                        }
                      });
}

std::string ModificationStamp(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
}

void SyncFolderOf(const fs::path& file) {
  const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done either way; this only makes it last through a crash.
  ::fsync(fd);
  ::close(fd);
}

std::string ErrorText(const TFileFailure& failure) { return std::strerror(failure.Error); }

TFileMode NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

TFileMode PermissionsOf(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return NewFileMode();
  return st.st_mode & 07777;
}

std::string ReadOnlyCause(const fs::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return {};
  // The superuser may write anything: the bits say what the player wants.
  if ((st.st_mode & 0222) == 0) return "the file is read-only";
  if (::access(file.c_str(), W_OK) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}

bool MoveNoReplace(const fs::path& from, const fs::path& to, TFileFailure& error) {
  error = {};
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) {
      error = {"move aside", errno};
      return false;
    }
    // A file system without the no-replace rename: the name was free a
    // moment ago.
    if (::rename(from.c_str(), to.c_str()) != 0) {
      error = {"move aside", errno};
      return false;
    }
  }
  SyncFolderOf(from);
  return true;
}

TFileFailure ReplaceFile(const fs::path& file, const std::string& bytes, TFileMode mode,
                         const TWriteCall& write) {
  // A name made exclusively, unlike a process id, which a process of another
  // PID namespace, or a stale file of a crashed run, may hold.
  std::string temp = file.string() + std::string(kTempSuffix) + "XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return {"create", errno};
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

  if (::fchmod(fd, mode) != 0) return {"write", errno};
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write ? write(fd, bytes.data() + done, bytes.size() - done)
                            : ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return {"write", n < 0 ? errno : EIO};
    done += std::size_t(n);
  }
  if (::fsync(fd) != 0) return {"write", errno};
  unfinished.fd = -1;
  if (::close(fd) != 0) return {"write", errno};
  if (::rename(temp.c_str(), file.c_str()) != 0) return {"replace", errno};
  unfinished.done = true;
  SyncFolderOf(file);
  return {};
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
