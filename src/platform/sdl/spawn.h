// Opening a link with the desktop's own handler: xdg-open, started without a
// shell (spawn_posix.cpp), or the Windows shell (spawn_windows.cpp).
#pragma once

#include <string>

// Opens url with the verb ("" for the default action) and returns at once;
// a child process is reaped later.
void OpenWithDesktop(const std::string& verb, const std::string& url);
// Collects children that have ended; never blocks.
void ReapChildren();
