// The player's choices kept between runs: a small text file in their
// configuration folder of "name = value" lines, which a player may also edit
// by hand. The names are those of SettingNames(); a key is written as SDL
// names it ("X", "Space", "Keypad 5"), several separated by commas. A line
// this version does not know is kept and ignored, and a value it cannot use
// means that setting's default and one line of warning: a settings file
// never stops the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "settings/commands.h"

// What the repeat of held keys can be set to; 0 stands for the desktop's own.
inline constexpr std::uint32_t kMinRepeatDelay = 50;    // ms
inline constexpr std::uint32_t kMaxRepeatDelay = 2000;  // ms
inline constexpr std::uint32_t kMinRepeatRate = 1;      // repeats a second
inline constexpr std::uint32_t kMaxRepeatRate = 100;

struct TSettings {
  bool Symbols = false;  // a symbol on each coloured cell
  bool Flashes = true;   // vanishing cells and the bonus flash; else a steady mark
  // How a held move or turn repeats; 0: as the desktop's keyboard does.
  std::uint32_t RepeatDelay = 0;  // ms before the first repeat
  std::uint32_t RepeatRate = 0;   // repeats a second
  TKeyBindings Keys = DefaultBindings();
  bool operator==(const TSettings&) const = default;
};

// $XDG_CONFIG_HOME/vantrel2/settings, or ~/.config/vantrel2/settings when
// that variable is unset or not an absolute path; empty when HOME is not
// set either. On Windows %APPDATA%\Vantrel2\settings.
std::filesystem::path SettingsPath();

// How the file names keys: the program gives SDL's names
// (platform/sdl/key_names.h).
struct TKeyNaming {
  std::string (*Name)(int vk);         // "" for a key without a name
  int (*Code)(std::string_view name);  // 0 for a name no key has
};

// The names of the settings, in the order a new file lists them.
std::vector<std::string> SettingNames();

// The settings in the file. When it is missing: the defaults, silently. When
// it cannot be read or used as a whole (not a regular file, too large, not
// text): the defaults and one warning saying why; a value that cannot be used
// gives its setting's default and one warning. Each warning is one line.
TSettings LoadSettings(const std::filesystem::path& path, const TKeyNaming& naming,
                       std::vector<std::string>& warnings);

// Writes the file whole (a new file renamed over the one the name leads to),
// making its folder when needed: the lines of the settings where the file
// had them, every other line of it as it was, settings it lacked at the end.
// False when it cannot be written.
bool SaveSettings(const std::filesystem::path& path, const TSettings& settings,
                  const TKeyNaming& naming);
