// Which file the font configuration gave for each family and style, kept
// between runs: reading the configuration costs a start several milliseconds,
// and the answers hardly ever change. The record lists every place the
// answers came from (the configuration's files and folders, every font folder
// and sub-folder, the places a new configuration could appear) with its
// modification time, and is trusted only while all of them keep it: a font
// dropped into any font folder, or a configuration added, means asking again.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

class TFontFileCache {
 public:
  // The record kept in `file`, trusted only while every place it watches is
  // unchanged and it watches each of `mustWatch`. An empty name keeps nothing.
  TFontFileCache(std::string file, const std::vector<std::string>& mustWatch);
  // The file kept for the family and style, or "" when none is.
  std::string Find(const std::string& family, bool bold, bool italic) const;
  void Remember(const std::string& family, bool bold, bool italic, const std::string& path);
  // A kept answer that failed (its file would not open) is dropped.
  void Forget(const std::string& family, bool bold, bool italic);
  bool Changed() const { return changed_; }
  // Writes the record if it changed, watching `places` as they are now; a
  // failure only loses it.
  void Save(const std::vector<std::string>& places);

 private:
  using TKey = std::tuple<std::string, bool, bool>;
  std::string file_;
  std::map<TKey, std::string> files_;
  bool changed_ = false;
};
