// The system calls the game makes, named as it calls them. Each does what the
// game relies on and no more; the active backend (platform/backend.h) carries
// them out.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/messages.h"
#include "platform/tone.h"

// Milliseconds since the backend started, 32-bit, wrapping.
DWORD GetTickCount();
// Sleeps (never spins) for about ms milliseconds; handles no messages.
void Sleep(DWORD ms);
// Plays a tone of freq Hz for ms milliseconds and returns when it has ended.
// A frequency of 0 sounds nothing but still takes its time.
BOOL Beep(DWORD freq, DWORD ms);
// Not a system call of the original platform: the tones one after another,
// returning when the last has ended. They sound as a Beep for each would on
// a machine that always woke the caller on time: with no gap between them,
// however late a busy machine wakes it.
BOOL BeepSeries(std::span<const TTone> tones);

// Synthesised keyboard input, queued behind posted messages like real keys.
constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
void keybd_event(std::uint8_t vk, std::uint8_t scan, DWORD flags, std::uintptr_t extra);

// Virtual-key codes: the game's commands, the keys the toolkit handles, and
// the rest of the keyboard, which has no command but still reaches the form.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_CLEAR = 12;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;  // Alt
constexpr int VK_PAUSE = 19;
constexpr int VK_CAPITAL = 20;
constexpr int VK_ESCAPE = 27;
constexpr int VK_SPACE = 32;
constexpr int VK_PRIOR = 33;
constexpr int VK_NEXT = 34;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_UP = 38;
constexpr int VK_RIGHT = 39;
constexpr int VK_DOWN = 40;
constexpr int VK_SELECT = 41;
constexpr int VK_EXECUTE = 43;
constexpr int VK_SNAPSHOT = 44;  // Print Screen
constexpr int VK_INSERT = 45;
constexpr int VK_DELETE = 46;
constexpr int VK_HELP = 47;
constexpr int VK_LWIN = 91;
constexpr int VK_RWIN = 92;
constexpr int VK_APPS = 93;  // the menu key
constexpr int VK_SLEEP = 95;
constexpr int VK_NUMPAD0 = 96;
constexpr int VK_NUMPAD4 = 100;
constexpr int VK_NUMPAD5 = 101;
constexpr int VK_NUMPAD6 = 102;
constexpr int VK_NUMPAD8 = 104;
constexpr int VK_NUMPAD9 = 105;
constexpr int VK_MULTIPLY = 106;
constexpr int VK_ADD = 107;
constexpr int VK_SEPARATOR = 108;
constexpr int VK_SUBTRACT = 109;
constexpr int VK_DECIMAL = 110;
constexpr int VK_DIVIDE = 111;
constexpr int VK_F1 = 112;
constexpr int VK_F2 = 113;
constexpr int VK_F10 = 121;
constexpr int VK_F13 = 124;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_SCROLL = 145;
constexpr int VK_BROWSER_BACK = 166;
constexpr int VK_BROWSER_FORWARD = 167;
constexpr int VK_BROWSER_REFRESH = 168;
constexpr int VK_BROWSER_STOP = 169;
constexpr int VK_BROWSER_SEARCH = 170;
constexpr int VK_BROWSER_FAVORITES = 171;
constexpr int VK_BROWSER_HOME = 172;
constexpr int VK_VOLUME_MUTE = 173;
constexpr int VK_VOLUME_DOWN = 174;
constexpr int VK_VOLUME_UP = 175;
constexpr int VK_MEDIA_NEXT_TRACK = 176;
constexpr int VK_MEDIA_PREV_TRACK = 177;
constexpr int VK_MEDIA_STOP = 178;
constexpr int VK_MEDIA_PLAY_PAUSE = 179;
constexpr int VK_LAUNCH_MAIL = 180;
constexpr int VK_LAUNCH_MEDIA_SELECT = 181;
constexpr int VK_LAUNCH_APP1 = 182;
constexpr int VK_LAUNCH_APP2 = 183;
constexpr int VK_OEM_1 = 186;  // ;:
constexpr int VK_OEM_PLUS = 187;
constexpr int VK_OEM_COMMA = 188;
constexpr int VK_OEM_MINUS = 189;
constexpr int VK_OEM_PERIOD = 190;
constexpr int VK_OEM_2 = 191;    // /?
constexpr int VK_OEM_3 = 192;    // `~
constexpr int VK_OEM_4 = 219;    // [{
constexpr int VK_OEM_5 = 220;    // \|
constexpr int VK_OEM_6 = 221;    // ]}
constexpr int VK_OEM_7 = 222;    // '"
constexpr int VK_OEM_102 = 226;  // the extra key beside left Shift

// The message a key's press or release arrives as: F10 is a system key.
constexpr UINT KeyMessage(int vk, bool up) {
  if (vk == VK_F10) return up ? WM_SYSKEYUP : WM_SYSKEYDOWN;
  return up ? WM_KEYUP : WM_KEYDOWN;
}

// WM_ACTIVATE's wParam: state in the low word, minimised flag in the high word.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// Message boxes.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_ICONERROR = 0x10;
constexpr int IDOK = 1;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Display modes.
constexpr DWORD DM_BITSPERPEL = 0x00040000;
constexpr DWORD DM_PELSWIDTH = 0x00080000;
constexpr DWORD DM_PELSHEIGHT = 0x00100000;
constexpr DWORD DM_DISPLAYFREQUENCY = 0x00400000;
constexpr DWORD CDS_UPDATEREGISTRY = 1;
constexpr DWORD CDS_TEST = 2;
constexpr long DISP_CHANGE_SUCCESSFUL = 0;
constexpr long DISP_CHANGE_FAILED = -1;
constexpr int BITSPIXEL = 12;
constexpr int VREFRESH = 116;

#pragma pack(push, 1)
// The ANSI display-mode record: 156 bytes, fields not used here kept as
// padding so the size and offsets are those the record is known by.
struct DEVMODEA {
  char dmDeviceName[32];
  std::uint16_t dmSpecVersion;
  std::uint16_t dmDriverVersion;
  std::uint16_t dmSize;
  std::uint16_t dmDriverExtra;
  DWORD dmFields;
  std::uint8_t dmUnion1[16];
  std::int16_t dmColor;
  std::int16_t dmDuplex;
  std::int16_t dmYResolution;
  std::int16_t dmTTOption;
  std::int16_t dmCollate;
  char dmFormName[32];
  std::uint16_t dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
#pragma pack(pop)
static_assert(sizeof(DEVMODEA) == 156);

using HDC = std::uintptr_t;
long ChangeDisplaySettings(DEVMODEA* mode, DWORD flags);
HDC CreateDC(const char* driver, const char* device, const char* output, const void* init);
int GetDeviceCaps(HDC dc, int index);
BOOL DeleteDC(HDC dc);

// Window management. FindWindow finds no taskbar on Linux (returns 0), and
// the calls on a 0 handle do nothing.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
HWND FindWindow(const char* className, const char* title);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL ShowWindow(HWND hwnd, int cmd);
BOOL SetForegroundWindow(HWND hwnd);
BOOL BringWindowToTop(HWND hwnd);
BOOL InvalidateRect(HWND hwnd, const void* rect, BOOL erase);
// Not a system call of the original platform: full screen on a display that
// has no mode of the window's size. On: the desktop's own mode, the window
// over all of it and its picture enlarged to fill it; off: the window as it
// was. Only the program's own window can be shown so.
BOOL ShowWindowFullscreenScaled(HWND hwnd, BOOL on);

struct POINT {
  int x;
  int y;
};
BOOL SetCursorPos(int x, int y);
BOOL GetCursorPos(POINT* point);

// Opens file (a URL) with the desktop's handler, started without a shell.
// verb may be null (the default action) or "open".
void ShellExecute(HWND owner, const char* verb, const char* file, const char* params,
                  const char* dir, int show);
