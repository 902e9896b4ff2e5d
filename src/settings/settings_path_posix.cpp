/*
 * Puts the settings file under the configuration folder; without one the path is empty.
 */
#include "platform/user_folders.h"
#include "settings/settings.h"

std::filesystem::path SettingsPath() {
  const std::string config = UserFolder("XDG_CONFIG_HOME", "/.config");
  if (config.empty()) return {};
  return std::filesystem::path(config) / "vantrel2" / "settings";
}
