// The settings panel's texts in both languages, Windows-1251.
#pragma once

#include <array>
#include <string>

// One per command, in the order of the settings panel's rows.
constexpr int kCommandTextCount = 15;

struct TSettingsTexts {
  std::string Title;
  std::array<std::string, kCommandTextCount> Commands;
  std::string RepeatDelay, RepeatRate, Flashes, Symbols, Defaults, Close;
  std::string DesktopPace;   // a repeat left to the desktop
  std::string Milliseconds;  // after a delay's number
  std::string PerSecond;     // after a rate's number
  std::string On, Off;
  std::string NoKey;      // a command the player left without a key
  std::string Hint;       // how the panel is worked
  std::string ChooseKey;  // before the command's name, while its new key is awaited
  std::string Swapped;    // before the name of the command the key came from
  std::string Nameless;   // a key that the settings file could not keep
};

const TSettingsTexts& EnglishSettingsTexts();
const TSettingsTexts& RussianSettingsTexts();
