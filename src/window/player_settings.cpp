// The player's settings at work: taken from the settings file at start, put
// to use (the keys, their repeat, the flashes, the symbols) and kept in the
// file again when they change.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/game.h"
#include "lang/settings_texts.h"
#include "platform/backend.h"
#include "platform/sdl/key_names.h"
#include "window/form.h"
#include "window/settings_panel.h"

namespace {

// Keys in the settings file are named as SDL names them.
constexpr TKeyNaming kKeyNaming{KeyName, KeyFromName};

}  // namespace

void TForm1::UseSettings(const std::filesystem::path& file, bool symbols) {
  SettingsFile = file;
  std::vector<std::string> warnings;
  Settings = LoadSettings(file, kKeyNaming, warnings);
  for (const std::string& warning : warnings)
    std::fprintf(stderr, "vantrel2: %s\n", warning.c_str());
  const bool changed = symbols && !Settings.Symbols;
  Settings.Symbols = Settings.Symbols || symbols;
  ApplySettings();
  // Only a choice is written: a start with the defaults leaves no file, and
  // a damaged file is left alone for the player to look at until a choice
  // replaces it.
  if (changed) KeepSettings();
}

void TForm1::ApplySettings() {
  TKeyInput& keys = Backend().Keys();
  // The panel takes keys as the keyboard gives them, to choose among them.
  keys.SetTable(SettingsOpen() ? IdentityKeyTable() : KeyTable(Settings.Keys));
  keys.SetOwnRepeat(Settings.RepeatDelay, Settings.RepeatRate, MoveKeys());
  SymbolsOn = Settings.Symbols;
  ShowKeysInKeyHelp();
  Invalidate();
}

void TForm1::KeepSettings() {
  if (SettingsFile.empty() || SaveSettings(SettingsFile, Settings, kKeyNaming)) return;
  std::fprintf(stderr, "vantrel2: cannot write the settings file %s\n",
               SettingsFile.string().c_str());
}

void TForm1::ChangeSettings(const TSettings& settings) {
  Settings = settings;
  ApplySettings();
  KeepSettings();
}

void TForm1::ShowSettings() {
  // UserPaused stays as it is: closing the panel restores the pause from it.
  Game->SetPaused(true);
  SettingsPanel->Open();
  ApplySettings();
}

void TForm1::CloseSettings() {
  SettingsPanel->Hide();
  Game->SetPaused(UserPaused);
  ApplySettings();
}

bool TForm1::SettingsOpen() const { return SettingsPanel != nullptr && SettingsPanel->Visible(); }

const TSettingsTexts& TForm1::SettingsTexts() const {
  return ImageEng->Visible() ? EnglishSettingsTexts() : RussianSettingsTexts();
}
