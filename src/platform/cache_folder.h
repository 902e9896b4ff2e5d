// The player's cache folder of the game, for what is worth keeping between
// runs but may be lost at any time.
#pragma once

#include <string>

// A folder of the user's by the freedesktop rule: $variable when it is an
// absolute path, else $HOME followed by underHome; "" when neither is set.
std::string UserFolder(const char* variable, const char* underHome);

// $XDG_CACHE_HOME/vantrel2/<sub> (by default under ~/.cache), made if missing,
// or "" when it cannot be made or is not private: it must belong to the user
// and nobody else may write to it.
std::string OwnCacheFolder(const std::string& sub);
