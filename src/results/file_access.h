// The results file's own rules on disk, over the careful reads and
// replacements of platform/files.h: messages that name the file in full, a
// damaged file moved aside rather than written over, and writers that take
// turns.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/files.h"

// A file that cannot be read, written or understood; the message names the
// file by its full path, and the cause.
class EResultsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The full path, for messages: a player must be able to find the file.
std::string Shown(const std::filesystem::path& path);

// Throws the EResultsFileError of a failure of ReplaceFile, if there was one.
void ThrowIfFailed(const TFileFailure& failure, const std::filesystem::path& file);

// The first of path.bad, path.bad.1, path.bad.2, ... that does not exist.
std::filesystem::path FreeBadName(const std::filesystem::path& path);
// Renames path to the first free .bad name, never over an existing file;
// returns that name.
std::filesystem::path MoveAside(const std::filesystem::path& path);

// An exclusive lock on a file beside `file` (its name + ".lock"), held while
// the object lives; waits a few seconds for another holder. In
// file_lock_posix.cpp and file_lock_windows.cpp.
class TFileLock {
 public:
  explicit TFileLock(const std::filesystem::path& file);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  std::intptr_t handle_ = -1;  // the lock file's descriptor (its HANDLE on Windows)
};
