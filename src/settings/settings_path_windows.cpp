#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include "settings/settings.h"

std::filesystem::path SettingsPath() {
  wchar_t* roaming = nullptr;
  std::filesystem::path path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) == S_OK) {
    path = std::filesystem::path(roaming) / L"Vantrel2" / L"settings";
  }
  CoTaskMemFree(roaming);
  return path;
}
