// Program entry on Linux: the arguments are already bytes of the locale's
// encoding, UTF-8 on every desktop the game runs on.
#include <cstdio>
#include <string>
#include <vector>

#include "program.h"

void Complain(const std::string& text) { std::fputs(text.c_str(), stderr); }

int main(int argc, char** argv) {
  return RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
