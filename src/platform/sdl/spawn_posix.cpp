/*
 * Starts xdg-open as a child process for each link and remembers its pid; ended children are
 * collected at the next open or whenever ReapChildren is called.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/sdl/spawn.h"

extern char** environ;

namespace {
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}
}  // namespace

// xdg-open has one action for every link: the verb changes nothing.
void OpenWithDesktop(const std::string& /*verb*/, const std::string& url) {
  ReapChildren();
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    std::fprintf(stderr, "vantrel2: cannot start xdg-open to open %s\n", url.c_str());
    return;
  }
  Children().push_back(pid);
}

void ReapChildren() {
  std::erase_if(Children(), [](pid_t pid) {
    int status = 0;
    // 0 means still running, so the pid stays; an ended child or an error (-1) drops it from the
    // list.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}
