// What SDL's start-up reads from the environment, set for a quicker start and
// put back once the display is open, before the program starts anything
// else (a browser for a link) that would inherit it. Made before any other
// thread exists and undone after they are joined: changing the environment
// while another thread reads it is unsafe.
#pragma once

#include <string>
#include <vector>

class TSdlStartEnvironment {
 public:
  TSdlStartEnvironment();
  ~TSdlStartEnvironment();
  TSdlStartEnvironment(const TSdlStartEnvironment&) = delete;
  TSdlStartEnvironment& operator=(const TSdlStartEnvironment&) = delete;

 private:
  void Set(const char* name, const std::string& value);
  std::vector<std::string> set_;  // variables that were unset before
};
