// Starting the desktop's URL handler without a shell.
#pragma once

#include <string>

// Starts "xdg-open url" and returns at once; the child is reaped later.
void OpenWithDesktop(const std::string& url);
// Collects children that have ended; never blocks.
void ReapChildren();
