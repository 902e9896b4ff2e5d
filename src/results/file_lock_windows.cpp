/*
 * Holds an exclusive lock on a ".lock" file beside the results file through LockFileEx, trying
 * every 10 ms until it is granted or the wait runs out.
 */
#include <windows.h>

#include "platform/utf16.h"
#include "results/file_access.h"

namespace fs = std::filesystem;

namespace {
constexpr int kLockWaitMs = 5000;
}  // namespace

TFileLock::TFileLock(const fs::path& file) {
  fs::path lock = file;
  lock += ".lock";
  const std::wstring name = WindowsPath(lock);
  // Everything is shared, so a second instance can open the file too and wait at the lock instead
  // of failing here.
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, kShare, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // Another user's lock file still locks when it can only be read.
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    h = CreateFileW(name.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  if (h == INVALID_HANDLE_VALUE) ThrowIfFailed({"create", int(GetLastError()), true}, lock);
  for (int waited = 0;; waited += 10) {
    OVERLAPPED at{};
    // Locks one byte at offset 0; Windows allows a lock past the end of a file, so an empty one
    // will do.
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      CloseHandle(h);
      ThrowIfFailed({"lock", int(error), true}, lock);
    }
    if (waited >= kLockWaitMs) {
      CloseHandle(h);
      throw EResultsFileError("Cannot lock " + Shown(lock) + ": another program has held it for " +
                              std::to_string(kLockWaitMs / 1000) + " seconds");
    }
    Sleep(10);
  }
  // Set last: a constructor that throws runs no destructor, which is why the failing paths above
  // close h themselves.
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

// Closing the handle lets the lock go.
TFileLock::~TFileLock() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }
