#include "platform/sdl/startup_env.h"

// SDL's start on Windows reads nothing from the environment that would make
// it quicker.
TSdlStartEnvironment::TSdlStartEnvironment() = default;
TSdlStartEnvironment::~TSdlStartEnvironment() = default;
