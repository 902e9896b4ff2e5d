#include "settings/settings.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "platform/user_folders.h"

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
  const std::string config = UserFolder("XDG_CONFIG_HOME", "/.config");
  if (config.empty()) return {};
  return std::filesystem::path(config) / "vantrel2" / "settings";
}

TSettings LoadSettings(const std::filesystem::path& path, std::string& warning) {
  warning.clear();
  if (path.empty()) {
    warning = "no configuration folder (HOME is not set); the settings are the defaults";
    return {};
  }
  const std::string where = "the settings file " + path.string();
  const TFileRead file = ReadSmallFile(path, kMaxBytes, "a settings file");
  TSettings settings;
  std::string reason;
  switch (file.Outcome) {
    case TFileRead::kMissing: return {};  // a first start: nothing to say
    case TFileRead::kUnreadable:
      warning = where + " cannot be read (" + file.Cause + "); the settings are the defaults";
      return {};
    case TFileRead::kRefused: reason = file.Cause; break;
    case TFileRead::kRead:
      if (file.Bytes.find('\0') != std::string::npos) {
        reason = "it is not a settings file";
      } else if (!Parse(file.Bytes, settings, reason)) {
        settings = {};
      }
      break;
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
  const std::string text = std::string("# Vantrel II settings\n") +
                           "symbols=" + (settings.Symbols ? "on" : "off") + "\n";
  // A link to the file (kept with the player's other files) stays a link.
  const TReplaceTarget target = ReplaceTarget(path);
  return !ReplaceFile(target.File, text, NewFileMode());
}
