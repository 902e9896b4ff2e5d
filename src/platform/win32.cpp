/*
 * Carries out the game's system calls by passing time, sound, display and cursor requests to the
 * active backend, and synthesised keys and repaints to the message queue. Handles are plain
 * numbers, with 0 meaning none. A few window calls have nothing to act on and just return 0.
 */
#include "platform/win32.h"

#include <cstring>

#include "platform/backend.h"

namespace {
// The only device context there is: the display.
constexpr HDC kDisplayDC = 1;
}  // namespace

// Keeps the low 32 bits, so the count wraps after about 49.7 days; unsigned subtraction still
// gives the right interval across one wrap.
DWORD GetTickCount() { return DWORD(Backend().Now()); }

void Sleep(DWORD ms) { Backend().Sleep(ms); }

BOOL Beep(DWORD freq, DWORD ms) {
  Backend().Tone(freq, ms);
  return 1;
}

BOOL BeepSeries(std::span<const TTone> tones) {
  Backend().Tones(tones);
  return 1;
}

void keybd_event(std::uint8_t vk, std::uint8_t /*scan*/, DWORD flags, std::uintptr_t /*extra*/) {
  const bool up = (flags & KEYEVENTF_KEYUP) != 0;
  // Posted directly, without going through the backend's key tracking. KeyMessage turns F10 into a
  // system key message.
  MessageQueue().PostInput(
      TMsg{Backend().Window(), KeyMessage(vk, up), WPARAM(vk), KeyLParam(false, up)});
}

long ChangeDisplaySettings(DEVMODEA* mode, DWORD flags) {
  if (mode == nullptr) return DISP_CHANGE_FAILED;
  // dmFields is not consulted, so the caller must fill in all four of these fields.
  const TDisplayMode wanted{int(mode->dmPelsWidth), int(mode->dmPelsHeight),
                            int(mode->dmBitsPerPel), int(mode->dmDisplayFrequency)};
  if (!Backend().HasDisplayMode(wanted)) return DISP_CHANGE_FAILED;
  // With CDS_TEST the caller learns whether the mode exists and the display stays as it is.
  if ((flags & CDS_TEST) == 0) Backend().SetDisplayMode(wanted);
  return DISP_CHANGE_SUCCESSFUL;
}

HDC CreateDC(const char* driver, const char* device, const char* /*output*/, const void* /*init*/) {
  // The display is named as the driver (the usual call) or as the device.
  const char* name = device != nullptr ? device : driver;
  return name != nullptr && std::strcmp(name, "DISPLAY") == 0 ? kDisplayDC : 0;
}

int GetDeviceCaps(HDC dc, int index) {
  if (dc != kDisplayDC) return 0;
  // Reads the desktop's mode, not the current one, so the answer doesn't follow the game's own
  // mode changes.
  const TDisplayMode mode = Backend().DesktopMode();
  switch (index) {
    case BITSPIXEL: return mode.Bits;
    case VREFRESH: return mode.Refresh;
    default: return 0;
  }
}

BOOL DeleteDC(HDC dc) { return dc == kDisplayDC ? 1 : 0; }

HWND FindWindow(const char* /*className*/, const char* /*title*/) { return 0; }

BOOL EnableWindow(HWND /*hwnd*/, BOOL /*enable*/) { return 0; }

BOOL ShowWindow(HWND /*hwnd*/, int /*cmd*/) { return 0; }

// Only tells whether hwnd is the program's own window; nothing is raised or focused.
BOOL SetForegroundWindow(HWND hwnd) { return hwnd != 0 && hwnd == Backend().Window(); }

BOOL BringWindowToTop(HWND hwnd) { return hwnd != 0 && hwnd == Backend().Window(); }

BOOL InvalidateRect(HWND hwnd, const void* /*rect*/, BOOL /*erase*/) {
  if (hwnd == 0) return 0;
  MessageQueue().InvalidateWindow(hwnd);
  return 1;
}

BOOL ShowWindowFullscreenScaled(HWND hwnd, BOOL on) {
  // The zero test matters on its own: the backend's window may be 0 too, and would then match.
  if (hwnd == 0 || hwnd != Backend().Window()) return 0;
  Backend().ShowFullscreenScaled(on != 0);
  return 1;
}

BOOL SetCursorPos(int x, int y) {
  Backend().SetCursorPos(x, y);
  return 1;
}

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr) return 0;
  const TScreenPoint p = Backend().CursorPos();
  *point = POINT{p.X, p.Y};
  return 1;
}

void ShellExecute(HWND /*owner*/, const char* verb, const char* file, const char* /*params*/,
                  const char* /*dir*/, int /*show*/) {
  if (file == nullptr || *file == '\0') return;
  // A null verb becomes an empty string, because a std::string must not be built from a null
  // pointer.
  Backend().OpenUrl(verb != nullptr ? verb : "", file);
}
