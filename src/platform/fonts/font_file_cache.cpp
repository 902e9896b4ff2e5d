#include "platform/fonts/font_file_cache.h"

#include <sys/stat.h>

#include <cstdlib>
#include <sstream>

#include "platform/cache_folder.h"

namespace {

constexpr const char* kHeader = "vantrel2 font files 1";
// Bounds for a file that is ours but may have been damaged.
constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxName = 256;
constexpr std::size_t kMaxBytes = 64 * 1024;

// Names and paths are kept one to a line, tab-separated.
bool Keepable(const std::string& text) {
  if (text.empty() || text.size() > kMaxName) return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

TFontFileCache::TFontFileCache(std::string file, std::vector<std::string> watched)
    : file_(std::move(file)), watched_(std::move(watched)) {
  if (file_.empty()) return;
  std::istringstream lines(ReadCacheFile(file_, kMaxBytes));
  std::string header, stamp, line;
  if (!std::getline(lines, header) || header != kHeader) return;
  if (!std::getline(lines, stamp) || stamp != PathsStamp(watched_)) return;
  while (std::getline(lines, line) && files_.size() < kMaxEntries) {
    std::istringstream fields(line);
    std::string family, bold, italic, path;
    if (std::getline(fields, family, '\t') && std::getline(fields, bold, '\t') &&
        std::getline(fields, italic, '\t') && std::getline(fields, path) && Keepable(family) &&
        Keepable(path) && (bold == "0" || bold == "1") && (italic == "0" || italic == "1")) {
      files_[{family, bold == "1", italic == "1"}] = path;
    }
  }
}

std::string TFontFileCache::Find(const std::string& family, bool bold, bool italic) const {
  const auto it = files_.find({family, bold, italic});
  if (it == files_.end() || !IsRegularFile(it->second)) return {};
  return it->second;
}

void TFontFileCache::Remember(const std::string& family, bool bold, bool italic,
                              const std::string& file) {
  if (file_.empty() || !Keepable(family) || !Keepable(file) || files_.size() >= kMaxEntries) {
    return;
  }
  std::string& kept = files_[{family, bold, italic}];
  if (kept != file) {
    kept = file;
    changed_ = true;
  }
}

void TFontFileCache::Save() {
  if (!changed_) return;
  changed_ = false;
  std::string text = std::string(kHeader) + '\n' + PathsStamp(watched_) + '\n';
  for (const auto& [key, path] : files_) {
    const auto& [family, bold, italic] = key;
    text += family + '\t' + (bold ? '1' : '0') + '\t' + (italic ? '1' : '0') + '\t' + path + '\n';
  }
  WriteCacheFile(file_, text);
}

std::string FontFileCachePath() {
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
    if (std::getenv(name) != nullptr) return {};
  }
  const std::string folder = OwnCacheFolder("");
  return folder.empty() ? std::string() : folder + "/fonts";
}

std::vector<std::string> FontConfigPlaces() {
  std::vector<std::string> places = {
      "/etc/fonts",
      "/etc/fonts/fonts.conf",
      "/etc/fonts/conf.d",
      "/etc/fonts/local.conf",
      "/usr/share/fontconfig/conf.avail",
      "/var/cache/fontconfig",
      "/usr/share/fonts",
      "/usr/local/share/fonts",
  };
  if (const std::string config = UserFolder("XDG_CONFIG_HOME", "/.config"); !config.empty()) {
    for (const char* p : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"}) {
      places.push_back(config + p);
    }
  }
  if (const std::string data = UserFolder("XDG_DATA_HOME", "/.local/share"); !data.empty()) {
    places.push_back(data + "/fonts");
  }
  if (const std::string cache = UserFolder("XDG_CACHE_HOME", "/.cache"); !cache.empty()) {
    places.push_back(cache + "/fontconfig");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    for (const char* p : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"}) {
      places.push_back(std::string(home) + p);
    }
  }
  return places;
}
