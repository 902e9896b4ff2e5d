#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/user_folders.h"

namespace {

// A descriptor closed when it goes out of scope.
struct TFolder {
  int Fd = -1;
  explicit TFolder(int fd) : Fd(fd) {}
  ~TFolder() {
    if (Fd >= 0) ::close(Fd);
  }
  TFolder(const TFolder&) = delete;
  TFolder& operator=(const TFolder&) = delete;
};

// Whether the open folder is the player's alone to change: theirs, or, for
// the cache home only, the system's; and nobody else may write to it, unless
// it is sticky (as /tmp), where nobody may rename or remove another's entry.
bool Trusted(int fd, bool homeOfCaches) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const bool owner = st.st_uid == ::geteuid() || (homeOfCaches && st.st_uid == 0);
  const bool othersWrite = (st.st_mode & 022) != 0;
  return owner && (!othersWrite || (homeOfCaches && (st.st_mode & S_ISVTX) != 0));
}

// The folder `name` in the open folder, made if missing, opened without
// following a link; -1 unless it is a folder the player may trust.
int OwnFolderIn(int parent, const char* name) {
  if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return -1;
  const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0 && !Trusted(fd, false)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string UserFolder(const char* variable, const char* underHome) {
  if (const char* dir = std::getenv(variable); dir != nullptr && dir[0] == '/') return dir;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) + underHome : std::string();
}

std::string OwnCacheFolder(const std::string& sub) {
  const std::string home = UserFolder("XDG_CACHE_HOME", "/.cache");
  if (home.empty()) return {};
  // The cache home is the player's own choice, followed as named.
  ::mkdir(home.c_str(), 0700);
  const TFolder base(::open(home.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (base.Fd < 0 || !Trusted(base.Fd, true)) return {};
  const TFolder game(OwnFolderIn(base.Fd, "vantrel2"));
  if (game.Fd < 0) return {};
  if (sub.empty()) return home + "/vantrel2";
  const TFolder inner(OwnFolderIn(game.Fd, sub.c_str()));
  return inner.Fd < 0 ? std::string() : home + "/vantrel2/" + sub;
}
