// The real backend: one SDL2 window, keyboard, mouse, tones, display modes.
#pragma once

#include <string>

// Starts SDL (video, timer, audio; game controllers once the window is up)
// and installs the real backend. scale is the window's factor, 1 to 8 (1.5
// too), or 0 for the desktop's own, fitted to the screen.
// Returns an empty string, or one line saying why the program cannot run
// (no display).
std::string StartSdlBackend(double scale = 0);
// Uninstalls the backend and shuts SDL down; the display mode is restored.
void StopSdlBackend();
