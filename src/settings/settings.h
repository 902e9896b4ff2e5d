// The player's choices kept between runs: a small text file in their
// configuration folder, one "name=value" line per choice. A file that is
// missing or damaged never stops the game: it starts with the defaults.
#pragma once

#include <filesystem>
#include <string>

struct TSettings {
  bool Symbols = false;  // a symbol on each coloured cell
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
