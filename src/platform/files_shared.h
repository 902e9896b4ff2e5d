// What files_posix.cpp and files_windows.cpp share (files.cpp).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "platform/files.h"

// Reads an open file of `identity` through `read` (bytes read, 0 at its end,
// -1 on a failure, with the cause in `error`): the whole file when it is at
// most `limit` bytes long, even if it grew since it was measured; refused as
// too large for `kind` otherwise.
TFileRead ReadOpenFile(const TFileIdentity& identity, std::size_t limit, const std::string& kind,
                       const std::function<std::ptrdiff_t(char*, std::size_t, std::string&)>& read);
