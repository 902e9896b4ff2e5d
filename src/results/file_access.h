// A small file on disk, read and replaced with care: only a regular file of
// a sane size is read, a replacement lands whole or not at all and keeps the
// file's place (through links) and permission bits, writers take turns, and
// nothing is ever removed that this program did not create. The parts that
// speak to the system are in file_access_posix.cpp and file_access_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

// A file that cannot be read, written or understood; the message names the
// file by its full path, and the cause.
class EResultsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The write(2) files are written with (on Windows, the C library's _write on
// a descriptor of the file's handle): bytes written, or -1 with errno set.
// Tests put in one that fails.
using TWriteCall = std::function<std::ptrdiff_t(int fd, const void* data, std::size_t size)>;
// The system's own.
TWriteCall SystemWrite();

// The full path, for messages: a player must be able to find the file.
// Windows-1251, as every text of the program.
std::string Shown(const std::filesystem::path& path);

// Which file on disk stands for the name, whether it is there or not.
struct TFileIdentity {
  std::uint64_t Device = 0;  // the volume
  std::uint64_t Inode = 0;   // the file on it
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;
  bool operator==(const TFileIdentity&) const = default;
};

struct TFileRead {
  enum TOutcome {
    kRead,        // Bytes hold the whole file
    kMissing,     // nothing by that name
    kRefused,     // something that is no results file: not a regular file, or too large
    kUnreadable,  // a file that may not or cannot be read
  };
  TOutcome Outcome = kMissing;
  std::string Bytes;
  std::string Cause;  // for kRefused and kUnreadable
  TFileIdentity Identity;
};

// Reads the file (through links) if it is a regular file of at most `limit`
// bytes. Opens nothing that is not a regular file, and never blocks.
TFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// Where a replacement of the name goes.
struct TReplaceTarget {
  // The regular file the name leads to through any links, or where a new
  // file will be.
  std::filesystem::path File;
  // True when the name leads to something that is not a regular file (a
  // FIFO, a device, a directory, a link loop): the name itself is then moved
  // aside and File is the name.
  bool MoveNameAside = false;
};
TReplaceTarget ReplaceTarget(const std::filesystem::path& name);

// The first of path.bad, path.bad.1, path.bad.2, ... that does not exist.
std::filesystem::path FreeBadName(const std::filesystem::path& path);
// Renames path to the first free .bad name, never over an existing file;
// returns that name.
std::filesystem::path MoveAside(const std::filesystem::path& path);

// An exclusive lock on a file beside `file` (its name + ".lock"), held while
// the object lives; waits a few seconds for another holder.
class TFileLock {
 public:
  explicit TFileLock(const std::filesystem::path& file);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  std::intptr_t handle_ = -1;  // the lock file's descriptor (its HANDLE on Windows)
};

// Why an existing regular file may not be replaced (it is read-only, or this
// user may not write it), or "" when it may, or is not there.
std::string ReadOnlyCause(const std::filesystem::path& file);

// Replaces `file` with `bytes`: a new file beside it with a name no other
// process holds, written, synced and moved over it. It takes the permissions
// of the file it replaces when `keepPermissions` is set, else those a new
// file gets. On any failure the old file is as it was and the new one is gone.
void ReplaceFile(const std::filesystem::path& file, const std::string& bytes, bool keepPermissions,
                 const TWriteCall& write);
// Removes the unfinished files that ReplaceFile leaves beside `file` when the
// program is killed, once they are older than a minute: only regular files of
// this user, named as ReplaceFile names them.
void RemoveStaleTemporaries(const std::filesystem::path& file);
