// A player's small files, read and replaced with care: only a regular file of
// a sane size is opened, and never in a way that can block; a replacement
// lands whole or not at all. Nothing here throws: every outcome is a value.
// The system's calls are in files_posix.cpp and files_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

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
    kRefused,     // not a regular file, or too large
    kUnreadable,  // a file that may not or cannot be read
  };
  TOutcome Outcome = kMissing;
  std::string Bytes;
  std::string Cause;  // for kRefused and kUnreadable, in words
  TFileIdentity Identity;
};

// Reads the file (through links) if it is a regular file of at most `limit`
// bytes; `kind` names what it should be in a refusal's cause ("a results
// file"). Opens nothing that is not a regular file, and never blocks.
TFileRead ReadSmallFile(const std::filesystem::path& path, std::size_t limit,
                        const std::string& kind);

// The path's modification time as text, "-" when there is nothing there:
// what tells whether a folder's entries or a file changed.
std::string ModificationStamp(const std::filesystem::path& path);

// Where a replacement of the name goes.
struct TReplaceTarget {
  // The regular file the name leads to through any links, or where a new
  // file will be.
  std::filesystem::path File;
  // True when the name leads to something that is not a regular file (a
  // FIFO, a device, a directory, a link loop): File is then the name itself.
  bool NotAFile = false;
};
TReplaceTarget ReplaceTarget(const std::filesystem::path& name);

// The write(2) files are written with (on Windows the C library's _write, on
// a descriptor of the file's handle): bytes written, or -1 with errno set.
// Tests put in one that fails.
using TWriteCall = std::function<std::ptrdiff_t(int fd, const void* data, std::size_t size)>;

// Permission bits: a POSIX mode; on Windows only the write bits count, and a
// file without any is read-only.
using TFileMode = std::uint32_t;

// What a replacement could not do: "create", "write" or "replace", and the
// system's error number (errno; on Windows, GetLastError's unless the C
// library reported it); false when it succeeded.
struct TFileFailure {
  const char* Action = nullptr;
  int Error = 0;
  bool Win32 = false;  // Error is a Windows error code, not an errno value
  explicit operator bool() const { return Action != nullptr; }
};
// The system's words for the failure's error.
std::string ErrorText(const TFileFailure& failure);

// Replaces `file` with `bytes`: a new file beside it with a name no other
// process holds, given `mode`, written, synced and renamed over it. On a
// failure the old file is as it was and the new one is gone.
TFileFailure ReplaceFile(const std::filesystem::path& file, const std::string& bytes,
                         TFileMode mode, const TWriteCall& write = {});
// Makes a rename in the folder of `file` last through a crash.
void SyncFolderOf(const std::filesystem::path& file);
// The permission bits a new file gets (0666 less the umask).
TFileMode NewFileMode();
// The permission bits of the file, or NewFileMode() when it is not there.
TFileMode PermissionsOf(const std::filesystem::path& file);
// Why an existing regular file may not be replaced (it is read-only, or this
// user may not write it), or "" when it may, or is not there.
std::string ReadOnlyCause(const std::filesystem::path& file);
// Renames `from` to `to` unless something is there already: true when it was
// moved; false with `error` 0 when `to` was taken, else the failure.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                   TFileFailure& error);
// Removes the unfinished files that ReplaceFile leaves beside `file` when the
// program is killed, once they are older than a minute: only regular files of
// this user, named as ReplaceFile names them.
void RemoveStaleTemporaries(const std::filesystem::path& file);
