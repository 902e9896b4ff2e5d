#include "platform/sdl/startup_env.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/user_folders.h"

namespace {

bool IsSocket(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

TSdlStartEnvironment::TSdlStartEnvironment() {
  // With no session bus, libdbus would try to launch one, forking
  // dbus-launch wherever PATH leads, when SDL looks for an input method.
  // "disabled:" tells it there is none. A bus at the standard place in the
  // runtime folder is found without the variable, so that case is left be.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr &&
      (runtime == nullptr || !IsSocket(std::string(runtime) + "/bus"))) {
    Set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  }
  // The X input method compiles the locale's Compose table, half a megabyte
  // of text, at every start; libX11 keeps the compiled table in a cache
  // folder, but only in one it is told of or that already exists. It never
  // does for root, so neither do we.
  if (std::getenv("XCOMPOSECACHE") == nullptr && geteuid() != 0 && getuid() == geteuid()) {
    // libX11 uses a cache folder only when it is private to the user.
    const std::string folder = OwnCacheFolder("compose");
    if (!folder.empty()) Set("XCOMPOSECACHE", folder);
  }
}

TSdlStartEnvironment::~TSdlStartEnvironment() {
  for (const std::string& name : set_) unsetenv(name.c_str());
}

void TSdlStartEnvironment::Set(const char* name, const std::string& value) {
  if (setenv(name, value.c_str(), 1) == 0) set_.push_back(name);
}
