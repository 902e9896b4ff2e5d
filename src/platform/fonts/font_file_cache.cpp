#include "platform/fonts/font_file_cache.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "platform/files.h"

namespace {

constexpr const char* kHeader = "vantrel2 font files 2";
// Bounds for a record that is ours but may have been damaged.
constexpr std::size_t kMaxBytes = 256 * 1024;
constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxText = 1024;

// Names and paths are kept one to a line, tab-separated: only those that fit.
bool Keepable(const std::string& text) {
  return !text.empty() && text.size() <= kMaxText &&
         std::none_of(text.begin(), text.end(),
                      [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The fields of a tab-separated line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

bool IsFlag(const std::string& s) { return s == "0" || s == "1"; }

}  // namespace

TFontFileCache::TFontFileCache(std::string file, const std::vector<std::string>& mustWatch)
    : file_(std::move(file)) {
  if (file_.empty()) return;
  const TFileRead record = ReadSmallFile(file_, kMaxBytes, "a font-file record");
  // Every line ends with a line break: a record cut short is damaged.
  if (record.Outcome != TFileRead::kRead || !record.Bytes.ends_with('\n')) return;
  std::istringstream lines(record.Bytes);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return;
  std::set<std::string> watched;
  std::map<TKey, std::string> files;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() == 3 && f[0] == "watch") {
      // A place changed since: nothing kept can be trusted.
      if (ModificationStamp(f[1]) != f[2]) return;
      watched.insert(f[1]);
    } else if (f.size() == 5 && f[0] == "face" && Keepable(f[1]) && IsFlag(f[2]) && IsFlag(f[3]) &&
               Keepable(f[4]) && f[4].front() == '/' && files.size() < kMaxEntries) {
      files[{f[1], f[2] == "1", f[3] == "1"}] = f[4];
    } else {
      return;  // damaged
    }
  }
  for (const std::string& place : mustWatch) {
    if (!watched.contains(place)) return;
  }
  files_ = std::move(files);
}

std::string TFontFileCache::Find(const std::string& family, bool bold, bool italic) const {
  const auto it = files_.find({family, bold, italic});
  return it == files_.end() ? std::string() : it->second;
}

void TFontFileCache::Remember(const std::string& family, bool bold, bool italic,
                              const std::string& path) {
  if (file_.empty() || !Keepable(family) || !Keepable(path) || path.front() != '/' ||
      files_.size() >= kMaxEntries) {
    return;
  }
  std::string& kept = files_[{family, bold, italic}];
  changed_ = changed_ || kept != path;
  kept = path;
}

void TFontFileCache::Forget(const std::string& family, bool bold, bool italic) {
  changed_ = files_.erase({family, bold, italic}) > 0 || changed_;
}

void TFontFileCache::Save(const std::vector<std::string>& places) {
  if (!changed_ || file_.empty()) return;
  changed_ = false;
  // A place that cannot be named on a line could not be watched.
  if (!std::all_of(places.begin(), places.end(), Keepable)) return;
  std::string text = std::string(kHeader) + '\n';
  for (const std::string& place : places) {
    text += "watch\t" + place + '\t' + ModificationStamp(place) + '\n';
  }
  for (const auto& [key, path] : files_) {
    const auto& [family, bold, italic] = key;
    text += "face\t" + family + '\t' + (bold ? '1' : '0') + '\t' + (italic ? '1' : '0') + '\t' +
            path + '\n';
  }
  ReplaceFile(file_, text, 0600);
}
