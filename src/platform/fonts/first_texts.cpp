#include "platform/fonts/first_texts.h"

#include <charconv>
#include <sstream>

#include "platform/cache_folder.h"

namespace {

constexpr const char* kHeader = "vantrel2 first texts 1";
// Bounds for a file that is ours but may have been damaged.
constexpr std::size_t kMaxText = 256;
constexpr int kMaxPixels = 1000;
// What the longest list written can take: two fields and the rest per line.
constexpr std::size_t kMaxBytes = 64 + kMaxFirstTexts * (2 * kMaxText + 16);

// One text or family to a field: no tabs, no line ends.
bool Keepable(const std::string& text) {
  if (text.empty() || text.size() > kMaxText) return false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// Bold, italic, underline, strike-out and drawn, as five 0s and 1s.
std::string Flags(const TFirstText& t) {
  std::string flags;
  for (const bool on : {t.Font.Bold, t.Font.Italic, t.Font.Underline, t.Font.StrikeOut, t.Drawn}) {
    flags += on ? '1' : '0';
  }
  return flags;
}

bool ReadLine(const std::string& line, TFirstText& t) {
  std::istringstream fields(line);
  std::string family, pixels, flags, text;
  if (!std::getline(fields, family, '\t') || !std::getline(fields, pixels, '\t') ||
      !std::getline(fields, flags, '\t') || !std::getline(fields, text) || !Keepable(family) ||
      !Keepable(text) || flags.size() != 5 || flags.find_first_not_of("01") != std::string::npos) {
    return false;
  }
  int px = 0;
  const auto [end, error] = std::from_chars(pixels.data(), pixels.data() + pixels.size(), px);
  if (error != std::errc() || end != pixels.data() + pixels.size() || px < 1 || px > kMaxPixels) {
    return false;
  }
  t.Font.Family = family;
  t.Font.Pixels = px;
  t.Font.Bold = flags[0] == '1';
  t.Font.Italic = flags[1] == '1';
  t.Font.Underline = flags[2] == '1';
  t.Font.StrikeOut = flags[3] == '1';
  t.Drawn = flags[4] == '1';
  t.Utf8 = text;
  return true;
}

}  // namespace

std::vector<TFirstText> ReadFirstTexts(const std::string& file) {
  if (file.empty()) return {};
  std::istringstream lines(ReadCacheFile(file, kMaxBytes));
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return {};
  std::vector<TFirstText> texts;
  while (std::getline(lines, line) && texts.size() < kMaxFirstTexts) {
    TFirstText t;
    if (!ReadLine(line, t)) return {};
    texts.push_back(std::move(t));
  }
  return texts;
}

void WriteFirstTexts(const std::string& file, const std::vector<TFirstText>& texts) {
  if (file.empty()) return;
  std::string out = std::string(kHeader) + '\n';
  std::size_t kept = 0;
  for (const TFirstText& t : texts) {
    if (kept == kMaxFirstTexts) break;
    if (!Keepable(t.Font.Family) || !Keepable(t.Utf8) || t.Font.Pixels < 1 ||
        t.Font.Pixels > kMaxPixels) {
      continue;
    }
    out += t.Font.Family + '\t' + std::to_string(t.Font.Pixels) + '\t' + Flags(t) + '\t' + t.Utf8 +
           '\n';
    ++kept;
  }
  WriteCacheFile(file, out);
}

std::string FirstTextsPath() {
  const std::string folder = OwnCacheFolder("");
  return folder.empty() ? std::string() : folder + "/texts";
}
