/*
 * Finds or makes the game's cache folder, reads and replaces files in it, and stamps the paths a
 * cache was made from. Failures come back as an empty string or are passed over silently, so a
 * caller has to be able to do without the cache.
 */
#include "platform/cache_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

bool MakePrivateFolder(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    // The second stat fills st for the folder just made, which the checks below need.
    if (mkdir(path.c_str(), 0700) != 0 || stat(path.c_str(), &st) != 0) return false;
  }
  // Mask 022 is the write bits of group and others: 0755 passes, 0775 leaves 020 and is refused.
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
  // An existing base is accepted as it is; only the folders below it must be private.
  if (base.empty() || (mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)) return {};
  std::string folder = base + "/vantrel2";
  if (!MakePrivateFolder(folder)) return {};
  if (!sub.empty()) {
    folder += "/" + sub;
    if (!MakePrivateFolder(folder)) return {};
  }
  return folder;
}

std::string ReadCacheFile(const std::string& path, std::size_t maxBytes) {
  // O_NONBLOCK keeps the open from waiting on a FIFO. The type and size are then taken from the
  // descriptor, so they belong to the very file that is read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  std::string text;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && std::size_t(st.st_size) <= maxBytes) {
    // Room for one byte more than the file had: one that grows while it is
    // read is being written by someone else, and is not taken.
    text.resize(std::size_t(st.st_size) + 1);
    std::size_t got = 0;
    bool failed = false;
    while (got < text.size()) {
      const ssize_t n = read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      failed = n < 0;
      if (n <= 0) break;
      got += std::size_t(n);
    }
    // A 100-byte file gets a 101-byte buffer: 100 bytes read are kept, 101 mean it grew and give
    // "".
    text.resize(failed || got > std::size_t(st.st_size) ? 0 : got);
  }
  close(fd);
  return text;
}

void WriteCacheFile(const std::string& path, const std::string& text) {
  std::string temp = path + ".XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return;
  const bool written = write(fd, text.data(), text.size()) == ssize_t(text.size());
  // close comes first so that the descriptor is released in every case and a late write error
  // still prevents the rename.
  if (close(fd) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
  }
}

std::string PathsStamp(const std::vector<std::string>& paths) {
  std::string stamp;
  for (const std::string& path : paths) {
    struct stat st {};
    stamp += path + '=';
    if (stat(path.c_str(), &st) == 0) {
      stamp += std::to_string(st.st_mtim.tv_sec) + '.' + std::to_string(st.st_mtim.tv_nsec);
    } else {
      stamp += '-';
    }
    stamp += '\t';
  }
  return stamp;
}
