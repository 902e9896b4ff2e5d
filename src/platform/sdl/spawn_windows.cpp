#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/sdl/spawn.h"
#include "platform/utf16.h"

void OpenWithDesktop(const std::string& verb, const std::string& url) {
  // The shell may hand the link to a program through COM.
  static const HRESULT com =
      CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  (void)com;
  const std::wstring action = ToUtf16(verb);
  const auto done =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, verb.empty() ? nullptr : action.c_str(),
                                              ToUtf16(url).c_str(), nullptr, nullptr, SW_SHOW));
  // Values above 32 mean success.
  if (done <= 32) std::fprintf(stderr, "vantrel2: cannot open %s\n", url.c_str());
}

// The shell starts the handler on its own: nothing to collect.
void ReapChildren() {}
