// The real backend: one SDL2 window, keyboard, mouse, tones, display modes.
#pragma once

#include <string>

// Starts SDL (video, timer, audio) and installs the real backend. Returns an
// empty string, or one line saying why the program cannot run (no display).
std::string StartSdlBackend();
// Uninstalls the backend and shuts SDL down; the display mode is restored.
void StopSdlBackend();
