// The player's own folders: where settings and caches go. The system's calls
// are in user_folders_posix.cpp.
#pragma once

#include <string>

// A folder of the player's by the freedesktop rule: $variable when it is an
// absolute path, else $HOME followed by underHome; "" when neither is set.
std::string UserFolder(const char* variable, const char* underHome);

// $XDG_CACHE_HOME/vantrel2/<sub> (by default under ~/.cache), made if
// missing, or "" when it may not be trusted with what is kept there: the
// cache home must be the player's (or the system's, sticky when others may
// write to it), and each folder below it a real folder, not a link, that
// belongs to the player and that nobody else may write to.
std::string OwnCacheFolder(const std::string& sub);
