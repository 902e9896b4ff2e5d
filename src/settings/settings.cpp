#include "settings/settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

namespace {

// Longer than any file this program writes: not a settings file.
constexpr std::size_t kMaxBytes = 4096;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Parses the text into settings; false with the reason when it is damaged.
bool Parse(std::string_view text, TSettings& settings, std::string& reason) {
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t eq = line.find('=');
    const std::string_view name = eq == std::string_view::npos ? line : Trim(line.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? std::string_view() : Trim(line.substr(eq + 1));
    if (eq != std::string_view::npos && name == "symbols" && (value == "on" || value == "off")) {
      settings.Symbols = value == "on";
      continue;
    }
    reason = "line " + std::to_string(lineNumber) + " is not understood";
    return false;
  }
  return true;
}

}  // namespace

std::filesystem::path SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/')
    return std::filesystem::path(config) / "vantrel2" / "settings";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::filesystem::path(home) / ".config" / "vantrel2" / "settings";
}

TSettings LoadSettings(const std::filesystem::path& path, std::string& warning) {
  warning.clear();
  const std::string where = "the settings file " + path.string();
  std::error_code error;
  if (path.empty()) {
    warning = "no configuration folder (HOME is not set); the settings are the defaults";
    return {};
  }
  if (!std::filesystem::exists(path, error)) {
    warning = where + " does not exist yet; the settings are the defaults";
    return {};
  }
  std::ifstream file(path, std::ios::binary);
  std::string text;
  if (file && std::filesystem::is_regular_file(path, error)) {
    text.resize(kMaxBytes + 1);
    file.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(file.gcount()));
  }
  // A longer file stopped the read before its end; that is told below.
  if (!file.is_open() || file.bad() || (!file.eof() && text.size() <= kMaxBytes)) {
    warning = where + " cannot be read; the settings are the defaults";
    return {};
  }
  TSettings settings;
  std::string reason;
  if (text.size() > kMaxBytes || text.find('\0') != std::string::npos) {
    reason = "it is not a settings file";
  } else if (!Parse(text, settings, reason)) {
    settings = {};
  }
  if (!reason.empty()) {
    warning = where + " is damaged (" + reason + "); the settings are the defaults";
    return {};
  }
  return settings;
}

bool SaveSettings(const std::filesystem::path& path, const TSettings& settings) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::filesystem::path temporary = path;
  temporary += ".new";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << "# Vantrel II settings\n"
         << "symbols=" << (settings.Symbols ? "on" : "off") << "\n";
    file.flush();
    if (!file) {
      file.close();
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, error);
  if (!error) return true;
  std::filesystem::remove(temporary, error);
  return false;
}
