// What the real backend asks of the system beneath SDL: X11 and POSIX signals
// on Linux (native_x11.cpp), Win32 on Windows (native_windows.cpp).
#pragma once

#include <string>

struct SDL_Window;

// Chooses SDL's video driver, before SDL starts. Returns why there is no
// display to open, or "", and sets `named` to the display's name as the
// messages give it (" DISPLAY=\":1\"", or "").
std::string ChooseDisplay(std::string& named);

// Before SDL starts: the display's errors go to a handler of ours. Once the
// window closes, errors of requests still on their way are harmless.
void WatchDisplayErrors();
void DisplayClosing();

// The desktop's scale factor for the window, as the desktop gives it (1.5 at
// 150 %); 1 when it gives none.
double DesktopScaleOf(SDL_Window* window);

// The keyboard's auto-repeat: delay and interval in ms; false when the
// system does not tell.
bool KeyRepeatOf(SDL_Window* window, unsigned& delay, unsigned& interval);

// Waits up to timeoutMs for input to the window (or for the time alone,
// where the system cannot tell).
void WaitForDisplayInput(SDL_Window* window, int timeoutMs);

// While on, the end of the session (a hang-up, a log-off) ends the game in
// order, as a quit does, rather than on the spot.
void QuitOnSessionEnd(bool on);
