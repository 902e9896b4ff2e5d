#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdlib>

#include "settings/settings.h"

// %APPDATA%, as the Start-menu shortcut names it; the known folder when the
// variable is not set.
std::filesystem::path SettingsPath() {
  if (const wchar_t* appData = _wgetenv(L"APPDATA"); appData != nullptr && appData[0] != L'\0') {
    return std::filesystem::path(appData) / L"Vantrel2" / L"settings";
  }
  wchar_t* roaming = nullptr;
  std::filesystem::path path;
  if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming) == S_OK) {
    path = std::filesystem::path(roaming) / L"Vantrel2" / L"settings";
  }
  CoTaskMemFree(roaming);
  return path;
}
