#include <windows.h>

#include <cstdlib>

#include "platform/environment.h"
#include "platform/utf16.h"

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
  // Both the C library's copy and the system's, which the shell's folder
  // lookups and child processes read.
  const std::wstring wide = ToUtf16(name);
  const std::wstring text = value ? ToUtf16(*value) : std::wstring();
  _wputenv_s(wide.c_str(), text.c_str());
  SetEnvironmentVariableW(wide.c_str(), value ? text.c_str() : nullptr);
}
