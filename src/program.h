// The program from its command line to its end; the entry of each system
// (main_posix.cpp, main_windows.cpp) hands it the arguments as UTF-8.
#pragma once

#include <string>
#include <vector>

// args: the arguments after the program's name. Returns the exit status.
int RunProgram(const std::vector<std::string>& args);

// A failure before the window is up, in UTF-8 lines that each end in a
// newline: on standard error, and on Windows, where a program started from
// the desktop has none, in a message box too. The entry's own.
void Complain(const std::string& text);
