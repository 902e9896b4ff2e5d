// Program entry on Windows. The game is a windowed program: started from the
// desktop it has no console. Started from one, it writes there, so that
// --help, --version and every error answer where they were asked. The
// arguments are taken in UTF-16, as Windows keeps them, so that a folder's
// name in any script works, and %NAME% in them stands for the environment
// variable, as in a shortcut or at a command prompt: the Start-menu shortcut
// plays in "%APPDATA%\Vantrel2", each player's own.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/utf16.h"
#include "program.h"

namespace {

// Whether standard error goes anywhere a player may see it.
bool gErrorsSeen = false;

// Standard output and error go to the console of the program that started
// this one, unless they were given already (redirected to a file or a pipe).
void UseStartersConsole() {
  const auto given = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE;
  };
  const bool out = given(STD_OUTPUT_HANDLE), err = given(STD_ERROR_HANDLE);
  gErrorsSeen = err;
  if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!out) (void)std::freopen("CONOUT$", "w", stdout);
  if (!err) gErrorsSeen = std::freopen("CONOUT$", "w", stderr) != nullptr;
}

}  // namespace

void Complain(const std::string& text) {
  std::fputs(text.c_str(), stderr);
  std::fflush(stderr);
  // On the screen when standard error goes nowhere.
  if (!gErrorsSeen) {
    MessageBoxW(nullptr, ToUtf16(text).c_str(), L"Vantrel II", MB_OK | MB_ICONERROR);
  }
}

int main() {
  UseStartersConsole();
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) {
    std::wstring arg(wide[i]);
    const DWORD n = ExpandEnvironmentStringsW(wide[i], nullptr, 0);
    if (n > 0) {
      arg.resize(n);
      arg.resize(ExpandEnvironmentStringsW(wide[i], arg.data(), n) - 1);
    }
    args.push_back(FromUtf16(arg));
  }
  LocalFree(wide);
  return RunProgram(args);
}
