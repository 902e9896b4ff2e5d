// The player's cache folder of the game, for what is worth keeping between
// runs but may be lost at any time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A folder of the user's by the freedesktop rule: $variable when it is an
// absolute path, else $HOME followed by underHome; "" when neither is set.
std::string UserFolder(const char* variable, const char* underHome);

// $XDG_CACHE_HOME/vantrel2/<sub> (by default under ~/.cache), made if missing,
// or "" when it cannot be made or is not private: it must belong to the user
// and nobody else may write to it.
std::string OwnCacheFolder(const std::string& sub);

// The whole of a file kept in the cache folder, or "" when it is missing, is
// not a regular file or is longer than maxBytes: a cache that cannot be
// trusted is no cache.
std::string ReadCacheFile(const std::string& path, std::size_t maxBytes);
// Writes the file beside, then puts it in place whole, so that a reader never
// sees half of it; a failure only loses what was to be kept.
void WriteCacheFile(const std::string& path, const std::string& text);
// Each path with its modification time ("-" where there is nothing), for
// telling whether what a cache was made from has changed.
std::string PathsStamp(const std::vector<std::string>& paths);
