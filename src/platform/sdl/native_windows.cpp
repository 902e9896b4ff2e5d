#include <SDL.h>
#include <windows.h>
// After windows.h, which they need.
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "platform/sdl/native.h"

namespace {

HWND WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_WINDOWS) {
    return nullptr;
  }
  return info.info.win.window;
}

// Asks the loop to end, as closing the window does. Safe from any thread.
void Quit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

// Set once the game has ended in order; a console being closed waits for it.
HANDLE gEnded = nullptr;

// Ctrl+C, Ctrl+Break and the console's window being closed end the game as
// a quit does. Windows ends the process once this returns from a close, so
// that waits (Windows allows 5 s) until the game has ended.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: Quit(); return TRUE;
    case CTRL_CLOSE_EVENT:
      Quit();
      if (gEnded != nullptr) WaitForSingleObject(gEnded, 4500);
      return TRUE;
    default: return FALSE;  // a log-off reaches the window instead
  }
}

// Logging off or shutting down: Windows asks the window, then tells it the
// session ends, and may end the process once that message is answered. Seen
// as it is sent, not when the loop next looks: the asking starts an orderly
// quit; the end, if the loop has not finished by then, puts the desktop's
// display mode back and ends the process at once. Every file the game writes
// is complete whenever it can be seen: each is replaced whole.
int SDLCALL OnSystemMessage(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg->subsystem != SDL_SYSWM_WINDOWS) return 0;
  const auto& win = event->syswm.msg->msg.win;
  if (win.msg == WM_QUERYENDSESSION) Quit();
  if (win.msg == WM_ENDSESSION && win.wParam != 0) {
    ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr);
    std::fflush(nullptr);
    ExitProcess(0);
  }
  return 0;
}

}  // namespace

std::string ChooseDisplay(std::string& named) {
  named.clear();
  if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows");
  return {};
}

// Windows reports no display errors apart from the calls that fail.
void WatchDisplayErrors() {}
void DisplayClosing() {}

double DesktopScaleOf(SDL_Window* window) {
  // The monitor's own, as the manifest's per-monitor awareness lets the
  // program see it (Windows 10 and later); else the system's.
  using TGetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpi = reinterpret_cast<TGetDpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  UINT dpi = 0;
  if (HWND hwnd = WindowOf(window); hwnd != nullptr && getDpi != nullptr) dpi = getDpi(hwnd);
  if (dpi == 0) {
    HDC screen = GetDC(nullptr);
    dpi = UINT(GetDeviceCaps(screen, LOGPIXELSX));
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi / 96.0 : 1.0;
}

bool KeyRepeatOf(SDL_Window*, unsigned& delay, unsigned& interval) {
  // The delay is 0 to 3 (250 to 1000 ms); the speed 0 to 31 (about 2.5 to
  // 30 repeats a second).
  UINT delaySetting = 0, speedSetting = 0;
  if (!SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delaySetting, 0) ||
      !SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speedSetting, 0)) {
    return false;
  }
  delay = (delaySetting + 1) * 250;
  const double perSecond = 2.5 + (30.0 - 2.5) * speedSetting / 31.0;
  interval = unsigned(1000.0 / perSecond + 0.5);
  return true;
}

void WaitForDisplayInput(SDL_Window*, int timeoutMs) {
  // The window belongs to this thread: its input wakes the wait.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(timeoutMs), QS_ALLINPUT);
}

void QuitOnSessionEnd(bool on) {
  if (on) {
    if (gEnded == nullptr) gEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(gEnded);
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_AddEventWatch(OnSystemMessage, nullptr);
  } else {
    SDL_DelEventWatch(OnSystemMessage, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
    if (gEnded != nullptr) SetEvent(gEnded);
  }
}
