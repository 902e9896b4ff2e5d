// Program entry on Linux: the arguments are already bytes of the locale's
// encoding, UTF-8 on every desktop the game runs on.
#include <string>
#include <vector>

#include "program.h"

int main(int argc, char** argv) {
  return RunProgram(std::vector<std::string>(argv + 1, argv + argc));
}
