// The program from its command line to its end; the entry of each system
// (main_posix.cpp, main_windows.cpp) hands it the arguments as UTF-8.
#pragma once

#include <string>
#include <vector>

// args: the arguments after the program's name. Returns the exit status.
int RunProgram(const std::vector<std::string>& args);
