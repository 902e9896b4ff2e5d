// Which file fontconfig gave for each family and style, kept between runs:
// reading fontconfig's configuration takes about ten milliseconds at every
// start, and the answers hardly ever change. They are trusted only while
// every place they depend on (fontconfig's configuration, its caches and the
// font folders) keeps its modification time, and while the file is there.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

class TFontFileCache {
 public:
  // Kept in `file`, trusted while the `watched` paths keep their times. An
  // empty file name keeps nothing.
  TFontFileCache(std::string file, std::vector<std::string> watched);
  // The file kept for the family and style, or "" when none is.
  std::string Find(const std::string& family, bool bold, bool italic) const;
  void Remember(const std::string& family, bool bold, bool italic, const std::string& file);
  // Writes the answers if any is new, for the watched paths as they are
  // now (a lookup may have made fontconfig refresh its caches); a failure
  // only loses them.
  void Save();

 private:
  using TKey = std::tuple<std::string, bool, bool>;
  std::string file_;
  std::vector<std::string> watched_;
  std::map<TKey, std::string> files_;
  bool changed_ = false;
};

// Where the answers are kept ("" when nowhere) and the paths they depend on,
// for this user; nothing is kept when the environment names fontconfig's
// configuration.
std::string FontFileCachePath();
std::vector<std::string> FontConfigPlaces();
