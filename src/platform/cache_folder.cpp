#include "platform/cache_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool MakePrivateFolder(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (mkdir(path.c_str(), 0700) != 0 || stat(path.c_str(), &st) != 0) return false;
  }
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 022) == 0;
}

}  // namespace

std::string UserFolder(const char* variable, const char* underHome) {
  if (const char* dir = std::getenv(variable); dir != nullptr && dir[0] == '/') return dir;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] == '/' ? std::string(home) + underHome : std::string();
}

std::string OwnCacheFolder(const std::string& sub) {
  const std::string base = UserFolder("XDG_CACHE_HOME", "/.cache");
  if (base.empty() || (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  std::string folder = base + "/vantrel2";
  if (!MakePrivateFolder(folder)) return {};
  if (!sub.empty()) {
    folder += "/" + sub;
    if (!MakePrivateFolder(folder)) return {};
  }
  return folder;
}
