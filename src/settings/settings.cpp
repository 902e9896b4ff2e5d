#include "settings/settings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/files.h"

namespace {

// Longer than any file this program writes: not a settings file.
constexpr std::size_t kMaxBytes = 4096;

constexpr std::string_view kKeyPrefix = "key.";
constexpr std::string_view kDesktop = "desktop";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// One line of the file: a setting's name and value, or neither (a comment,
// a blank line, a line without "=").
struct TLine {
  std::string_view Text;  // as the file has it, without its line end
  std::string_view Name, Value;
  bool IsSetting = false;
};

std::vector<TLine> Lines(std::string_view text) {
  std::vector<TLine> lines;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    TLine line;
    line.Text = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::string_view trimmed = Trim(line.Text);
    const std::size_t eq = trimmed.find('=');
    if (!trimmed.empty() && trimmed.front() != '#' && eq != std::string_view::npos) {
      line.Name = Trim(trimmed.substr(0, eq));
      line.Value = Trim(trimmed.substr(eq + 1));
      line.IsSetting = true;
    }
    lines.push_back(line);
  }
  return lines;
}

// The command a "key." name stands for.
std::optional<TCommand> KeyCommand(std::string_view name) {
  if (!name.starts_with(kKeyPrefix)) return std::nullopt;
  name.remove_prefix(kKeyPrefix.size());
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    if (CommandName(TCommand(i)) == name) return TCommand(i);
  }
  return std::nullopt;
}

bool IsSettingName(std::string_view name) {
  const std::vector<std::string> names = SettingNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Pace(std::uint32_t value) {
  return value == 0 ? std::string(kDesktop) : std::to_string(value);
}

// The value the file holds for a setting.
std::string ValueText(std::string_view name, const TSettings& settings, const TKeyNaming& naming) {
  if (const std::optional<TCommand> command = KeyCommand(name)) {
    std::string names;
    for (int vk : settings.Keys[std::size_t(*command)]) {
      const std::string key = naming.Name(vk);
      if (!key.empty()) names += (names.empty() ? "" : ", ") + key;
    }
    return names;
  }
  if (name == "repeat.delay") return Pace(settings.RepeatDelay);
  if (name == "repeat.rate") return Pace(settings.RepeatRate);
  const bool on = name == "flashes" ? settings.Flashes : settings.Symbols;
  return on ? "on" : "off";
}

// The keys a value names, split at its commas; a name may hold a comma
// itself ("," or "Keypad ,"), so each name is the shortest part that names a
// key. The part that names none goes to `bad`.
bool ReadKeys(std::string_view value, const TKeyNaming& naming, std::vector<int>& keys,
              std::string& bad) {
  while (!value.empty()) {
    std::size_t cut = 0;
    int vk = 0;
    for (;;) {
      cut = std::min(value.find(',', cut), value.size());
      vk = naming.Code(Trim(value.substr(0, cut)));
      if (vk != 0 || cut == value.size()) break;
      ++cut;
    }
    if (vk == 0) {
      bad = Trim(value.substr(0, std::min(value.find(','), value.size())));
      return false;
    }
    keys.push_back(vk);
    value = Trim(value.substr(std::min(cut + 1, value.size())));
  }
  return true;
}

// Reads a number of the repeat's, or "desktop"; false outside [low, high].
bool ReadPace(std::string_view value, std::uint32_t low, std::uint32_t high, std::uint32_t& pace) {
  if (value == kDesktop) {
    pace = 0;
    return true;
  }
  if (value.empty() || value.size() > 9 ||
      !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const auto number = std::uint32_t(std::stoul(std::string(value)));
  if (number < low || number > high) return false;
  pace = number;
  return true;
}

// Which command's line named each key so far.
using TNamedBy = std::array<std::optional<TCommand>, 256>;

// Takes a key line's keys for its command, taking them from other commands.
// When the value cannot be used the command gets its default keys, save
// those another line named. Returns what is wrong with the value, or "";
// `taken` lists keys an earlier line named for another command.
std::string ReadKeyLine(TCommand command, std::string_view value, const TKeyNaming& naming,
                        TSettings& settings, TNamedBy& namedBy, std::string& taken) {
  std::vector<int> keys;
  std::string bad;
  std::string problem;
  if (!ReadKeys(value, naming, keys, bad)) {
    problem = "no key is named \"" + bad + "\"";
  } else if (keys.empty() && command == TCommand::Settings) {
    problem = "the settings need a key";
  }
  if (!problem.empty()) {
    keys.clear();
    for (int vk : DefaultKeys(command)) {
      const std::optional<TCommand> by = namedBy[std::size_t(vk)];
      if (!by || *by == command) keys.push_back(vk);
    }
  }
  for (int vk : keys) {
    std::optional<TCommand>& by = namedBy[std::size_t(vk & 0xFF)];
    if (by && *by != command) {
      taken += (taken.empty() ? "" : ", ") + naming.Name(vk) + " was " +
               std::string(CommandName(*by)) + "'s";
    }
    by = command;
  }
  SetKeys(settings.Keys, command, keys);
  return problem;
}

// Takes another setting's value; when it cannot be used the setting gets its
// default, and the result says what the value should be.
std::string ReadValue(std::string_view name, std::string_view value, TSettings& settings) {
  const TSettings defaults;
  if (name == "repeat.delay" || name == "repeat.rate") {
    const bool delay = name == "repeat.delay";
    std::uint32_t& pace = delay ? settings.RepeatDelay : settings.RepeatRate;
    const std::uint32_t low = delay ? kMinRepeatDelay : kMinRepeatRate;
    const std::uint32_t high = delay ? kMaxRepeatDelay : kMaxRepeatRate;
    if (ReadPace(value, low, high, pace)) return {};
    pace = 0;
    return std::string("it is \"desktop\" or ") +
           (delay ? "milliseconds from " : "repeats a second from ") + std::to_string(low) +
           " to " + std::to_string(high);
  }
  const bool flashes = name == "flashes";
  bool& on = flashes ? settings.Flashes : settings.Symbols;
  if (value == "on" || value == "off") {
    on = value == "on";
    return {};
  }
  on = flashes ? defaults.Flashes : defaults.Symbols;
  return "it is \"on\" or \"off\"";
}

// Reads the file's lines into settings, one warning for each line that
// cannot be used.
TSettings Parse(std::string_view text, const std::string& where, const TKeyNaming& naming,
                std::vector<std::string>& warnings) {
  TSettings settings;
  TNamedBy namedBy{};
  int number = 0;
  for (const TLine& line : Lines(text)) {
    ++number;
    const std::string_view trimmed = Trim(line.Text);
    const std::string at =
        where + ", line " + std::to_string(number) + ", \"" + std::string(trimmed) + "\": ";
    if (!line.IsSetting) {
      if (!trimmed.empty() && trimmed.front() != '#') {
        warnings.push_back(at + "not a \"name = value\" line; it is left as it is");
      }
      continue;
    }
    // A name of a later version is kept and ignored.
    if (!IsSettingName(line.Name)) continue;
    std::string taken;
    const std::optional<TCommand> command = KeyCommand(line.Name);
    const std::string problem =
        command ? ReadKeyLine(*command, line.Value, naming, settings, namedBy, taken)
                : ReadValue(line.Name, line.Value, settings);
    if (!problem.empty()) {
      const std::string value = ValueText(line.Name, settings, naming);
      warnings.push_back(at + problem + "; it is " + (value.empty() ? "none" : value) +
                         ", as at first");
    } else if (!taken.empty()) {
      warnings.push_back(at + taken + "; this line takes it");
    }
  }
  if (KeepSettingsKey(settings.Keys)) {
    warnings.push_back(where + ": no key was left for the settings; F2 opens them");
  }
  return settings;
}

// The file's text with the settings in it: each setting on the first line
// that names it (later ones go), other lines as they were, settings the
// text lacks at its end.
std::string SettingsText(std::string_view old, const TSettings& settings,
                         const TKeyNaming& naming) {
  const std::vector<std::string> names = SettingNames();
  std::vector<bool> written(names.size(), false);
  std::string text = old.empty() ? "# Vantrel II settings: \"name = value\" lines\n" : "";
  auto line = [&](std::string_view name) {
    const std::string value = ValueText(name, settings, naming);
    return std::string(name) + " =" + (value.empty() ? "" : " " + value) + "\n";
  };
  for (const TLine& l : Lines(old)) {
    const auto known = std::find(names.begin(), names.end(), l.Name);
    if (!l.IsSetting || known == names.end()) {
      text += std::string(l.Text) + "\n";
      continue;
    }
    const std::size_t i = std::size_t(known - names.begin());
    if (!written[i]) text += line(l.Name);
    written[i] = true;
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!written[i]) text += line(names[i]);
  }
  return text;
}

// The file's text when it can be used as a whole; else the reason it cannot.
TFileRead ReadText(const std::filesystem::path& path) {
  TFileRead file = ReadSmallFile(path, kMaxBytes, "a settings file");
  if (file.Outcome == TFileRead::kRead && file.Bytes.find('\0') != std::string::npos) {
    file.Outcome = TFileRead::kRefused;
    file.Cause = "it is not a settings file";
  }
  return file;
}

}  // namespace

std::vector<std::string> SettingNames() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    names.push_back(std::string(kKeyPrefix) + std::string(CommandName(TCommand(i))));
  }
  for (const char* name : {"repeat.delay", "repeat.rate", "flashes", "symbols"}) {
    names.emplace_back(name);
  }
  return names;
}

TSettings LoadSettings(const std::filesystem::path& path, const TKeyNaming& naming,
                       std::vector<std::string>& warnings) {
  warnings.clear();
  if (path.empty()) {
    warnings.push_back("no configuration folder (HOME is not set); the settings are the defaults");
    return {};
  }
  const std::string where = "the settings file " + path.string();
  const TFileRead file = ReadText(path);
  switch (file.Outcome) {
    case TFileRead::kMissing: return {};  // a first start: nothing to say
    case TFileRead::kUnreadable:
      warnings.push_back(where + " cannot be read (" + file.Cause +
                         "); the settings are the defaults");
      return {};
    case TFileRead::kRefused:
      warnings.push_back(where + " is damaged (" + file.Cause + "); the settings are the defaults");
      return {};
    case TFileRead::kRead: break;
  }
  return Parse(file.Bytes, where, naming, warnings);
}

bool SaveSettings(const std::filesystem::path& path, const TSettings& settings,
                  const TKeyNaming& naming) {
  if (path.empty()) return false;
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const TFileRead old = ReadText(path);
  const std::string text =
      SettingsText(old.Outcome == TFileRead::kRead ? old.Bytes : "", settings, naming);
  // A link to the file (kept with the player's other files) stays a link.
  const TReplaceTarget target = ReplaceTarget(path);
  return !ReplaceFile(target.File, text, NewFileMode());
}
