// The player's choices kept between runs: a small text file in their
// configuration folder, one "name=value" line per choice. A file that is
// missing or damaged never stops the game: it starts with the defaults.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "settings/commands.h"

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
// set either.
std::filesystem::path SettingsPath();

// The settings in the file. When it is missing: the defaults, silently. When
// it cannot be read or used (not a regular file, too large, damaged): the
// defaults, and warning says why in one line (else it is left empty).
TSettings LoadSettings(const std::filesystem::path& path, std::string& warning);

// Writes the file whole (a new file renamed over the one the name leads to),
// making its folder when needed. False when it cannot be written.
bool SaveSettings(const std::filesystem::path& path, const TSettings& settings);
