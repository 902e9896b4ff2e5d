/*
 * Reads, probes, moves and replaces files through Win32 calls. A read checks the name's
 * attributes, opens a handle, checks type and size again on that handle, and gives ReadOpenFile a
 * callback that pulls the bytes. A replacement is written to a new file beside the target,
 * flushed, closed, and only then moved over the target's name. That new file's name is the target
 * plus ".tmp" and six random characters; RemoveStaleTemporaries finds leftovers by the same form,
 * so the code that makes the name and the code that matches it must change together.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>
// windows.h names its own ReplaceFile so; ours is another.
#undef ReplaceFile
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/cp1251.h"
#include "platform/files.h"
#include "platform/files_shared.h"
#include "platform/utf16.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kReplaceTries = 20;  // 50 ms apart: a scanner may hold the file a moment

// Closes a handle when it goes.
struct THandle {
  // INVALID_HANDLE_VALUE is what CreateFileW returns on failure, so a failed open can be held here
  // and nothing is closed for it.
  HANDLE h = INVALID_HANDLE_VALUE;
  ~THandle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

// These errors count as absence: ReadSmallFile answers them with a default TFileRead instead of an
// unreadable one. A malformed name and an unreachable network path are included.
bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
}

std::string Words(DWORD error) { return ErrorText({"", int(error), true}); }

TFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  // The low half is unsigned, so it widens without smearing a sign over the high half: high 1 and
  // low 5 give 4294967301.
  const auto size = (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  // 100 ns ticks since 1601.
  const auto ticks = (std::int64_t(info.ftLastWriteTime.dwHighDateTime) << 32) |
                     info.ftLastWriteTime.dwLowDateTime;
  return {info.dwVolumeSerialNumber,
          (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow, size, ticks * 100};
}

// The identity stays at its default when the refusal comes before the handle was measured, as for
// a folder, a link loop or a device.
TFileRead Refused(std::string cause, const TFileIdentity& identity = {}) {
  TFileRead r;
  r.Outcome = TFileRead::kRefused;
  r.Cause = std::move(cause);
  r.Identity = identity;
  return r;
}

TFileRead Unreadable(DWORD error) {
  TFileRead r;
  r.Outcome = TFileRead::kUnreadable;
  r.Cause = Words(error);
  return r;
}

std::string TooLarge(std::uint64_t size, std::size_t limit, const std::string& kind) {
  return "it is " + std::to_string(size) + " bytes long, larger than " + kind + " (" +
         std::to_string(limit) + " bytes at most)";
}

// A bare name such as "a.txt" has no parent, and an empty path could not be listed as a folder.
fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// What the temporary name generator puts after the fixed part of the name.
bool IsTempTail(std::wstring_view tail) {
  // Length and ASCII ranges are both exact, so a user's "save.tmp.bak" is not taken for a leftover
  // of "save": its tail ".bak" has four characters and a dot.
  return tail.size() == 6 && std::all_of(tail.begin(), tail.end(), [](wchar_t c) {
           return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
         });
}

std::wstring TempTail() {
  static constexpr char kLetters[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static std::mt19937 random{std::random_device{}()};
  // The upper bound is inclusive and sizeof counts the closing NUL: 63 - 2 = 61, the index of the
  // last of the 62 letters.
  std::uniform_int_distribution<int> pick(0, int(sizeof kLetters) - 2);
  std::wstring tail;
  for (int i = 0; i < 6; ++i) tail += wchar_t(kLetters[pick(random)]);
  return tail;
}

// The user this process runs as.
std::vector<BYTE> CurrentUser() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  // This call is expected to fail; it only reports the size needed. A size still at 0 means the
  // query itself went wrong, and the result is then empty.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) user.clear();
  CloseHandle(token);
  return user;
}

}  // namespace

std::string ErrorText(const TFileFailure& failure) {
  if (!failure.Win32) return std::strerror(failure.Error);
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system allocates the text and stores its address through the cast
  // pointer, hence the LocalFree below. IGNORE_INSERTS leaves marks such as %1 alone, as no
  // arguments are passed for them.
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, DWORD(failure.Error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n > 0 && text != nullptr ? std::wstring(text, n) : std::wstring();
  LocalFree(text);
  // System messages end in a full stop and a line break; "Access is denied.\r\n" becomes "Access
  // is denied", which fits inside a longer sentence.
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' ||
                            words.back() == L' ' || words.back() == L'.')) {
    words.pop_back();
  }
  if (words.empty()) return "Windows error " + std::to_string(DWORD(failure.Error));
  // The program's own texts are Windows-1251.
  return Cp1251(FromUtf16(words));
}

TFileRead ReadSmallFile(const fs::path& path, std::size_t limit, const std::string& kind) {
  const std::wstring name = WindowsPath(path);
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (!GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &attributes)) {
    const DWORD error = GetLastError();
    if (IsMissing(error)) return {};
    if (error == ERROR_CANT_RESOLVE_FILENAME) return Refused("it is a loop of links, not " + kind);
    return Unreadable(error);
  }
  // Without this check a folder would fail in CreateFileW as a denied access, which hides the real
  // cause.
  if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return Refused("it is a folder, not " + kind);
  }
  // Opened for reading only, letting others read, write and rename it.
  THandle file{CreateFileW(name.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) {
    // The file can vanish between the attribute query and the open, so absence is tested a second
    // time.
    const DWORD error = GetLastError();
    if (IsMissing(error)) return {};
    return Unreadable(error);
  }
  // A device or a pipe by a file's name is no file, and reading it could block.
  if (GetFileType(file.h) != FILE_TYPE_DISK) return Refused("it is a device, not " + kind);
  // Size and identity come from the handle, so they describe the file that is read even if the
  // name has since been given to another one.
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file.h, &info)) return Unreadable(GetLastError());
  const TFileIdentity identity = IdentityOf(info);
  if (std::uint64_t(identity.Size) > limit) {
    return Refused(TooLarge(std::uint64_t(identity.Size), limit, kind), identity);
  }

  // The callback borrows the raw handle; `file` still owns it and closes it after ReadOpenFile has
  // returned.
  const HANDLE h = file.h;
  return ReadOpenFile(
      identity, limit, kind,
      [h](char* into, std::size_t size, std::string& error) -> std::ptrdiff_t {
        DWORD n = 0;
        // The cap of 1 GiB keeps the size within a DWORD. At the end of the file ReadFile succeeds
        // with n at 0, which is the end signal ReadOpenFile expects.
        if (ReadFile(h, into, DWORD(std::min<std::size_t>(size, 1u << 30)), &n, nullptr)) {
          return n;
        }
        error = Words(GetLastError());
        return -1;
      });
}

std::string ModificationStamp(const fs::path& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WindowsPath(path).c_str(), GetFileExInfoStandard, &data)) return "-";
  // The raw tick count as decimal digits, so it cannot equal the "-" given when the attributes
  // cannot be read.
  return std::to_string((std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                        data.ftLastWriteTime.dwLowDateTime);
}

// Each move below is made with MOVEFILE_WRITE_THROUGH: it is on the disk when
// it returns.
void SyncFolderOf(const fs::path&) {}

TFileMode NewFileMode() { return 0666; }

TFileMode PermissionsOf(const fs::path& file) {
  const DWORD attributes = GetFileAttributesW(WindowsPath(file).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return NewFileMode();
  // The read-only attribute becomes a mode without write bits, and ReplaceFile turns it back by
  // testing mode & 0222: 0 for 0444, 0222 for 0666.
  return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

std::string ReadOnlyCause(const fs::path& file) {
  const std::wstring name = WindowsPath(file);
  const DWORD attributes = GetFileAttributesW(name.c_str());
  // An empty answer means no known obstacle, which includes a file that does not exist yet.
  if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  if (attributes & FILE_ATTRIBUTE_READONLY) return "the file is read-only";
  // Whether this user may write it: opening it to write says so; another
  // program that holds it open says nothing about that.
  THandle open{CreateFileW(name.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (open.h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
    return Words(ERROR_ACCESS_DENIED);
  }
  return {};
}

bool MoveNoReplace(const fs::path& from, const fs::path& to, TFileFailure& error) {
  // Cleared first because false has two meanings: with an empty error the target name was taken,
  // with a filled one the move failed.
  error = {};
  // Without MOVEFILE_REPLACE_EXISTING a name that is taken stays as it is.
  if (MoveFileExW(WindowsPath(from).c_str(), WindowsPath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  const DWORD code = GetLastError();
  if (code != ERROR_ALREADY_EXISTS && code != ERROR_FILE_EXISTS) {
    error = {"move aside", int(code), true};
  }
  return false;
}

TFileFailure ReplaceFile(const fs::path& file, const std::string& bytes, TFileMode mode,
                         const TWriteCall& write) {
  // A name made exclusively (CREATE_NEW): no other process holds it.
  std::wstring temp;
  HANDLE handle = INVALID_HANDLE_VALUE;
  const std::wstring base = WindowsPath(file) + ToUtf16(kTempSuffix);
  // Only a name collision earns another random tail, up to 100 times; another error ends the loop
  // at once. Share mode 0 keeps others from opening the file while it is written.
  for (int i = 0; i < 100 && handle == INVALID_HANDLE_VALUE; ++i) {
    temp = base;
    temp += TempTail();
    handle = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (handle == INVALID_HANDLE_VALUE) return {"create", int(GetLastError()), true};
  // The C library's descriptor owns the handle from here: the writes go
  // through it, as they do on every system.
  int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_BINARY | _O_WRONLY);
  // The handle was not taken over and the guard below does not exist yet, so both the handle and
  // the file are released by hand.
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileW(temp.c_str());
    return {"create", ERROR_TOO_MANY_OPEN_FILES, true};
  }
  // Closes the descriptor and removes the unfinished file unless it was
  // moved into place: the file this call created, and no other.
  struct TUnfinished {
    int fd;
    // A reference to `temp`, which is declared earlier and therefore outlives the guard.
    const std::wstring& name;
    bool done = false;
    ~TUnfinished() {
      if (fd >= 0) _close(fd);
      if (!done) DeleteFileW(name.c_str());
    }
  } unfinished{fd, temp};

  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size() - done, 1u << 30);
    const std::ptrdiff_t n = write ? write(fd, bytes.data() + done, chunk)
                                   : _write(fd, bytes.data() + done, unsigned(chunk));
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno and would repeat forever, so it is reported as EIO. A
    // short write just advances: 4 of 10 bytes leaves 6 for the next pass.
    if (n <= 0) return {"write", n < 0 ? errno : EIO};
    done += std::size_t(n);
  }
  // The bytes must reach the disk before the name changes hands, or a crash could leave the
  // target's name on incomplete data. The handle is still valid because the descriptor is open.
  if (!FlushFileBuffers(handle)) return {"write", int(GetLastError()), true};
  // Cleared before the close so that the guard does not close the descriptor again if _close
  // reports a failure. The close must come before the move, since the file was opened without
  // sharing.
  unfinished.fd = -1;
  if (_close(fd) != 0) return {"write", errno};
  if ((mode & 0222) == 0) SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::wstring target = WindowsPath(file);
  // The last failure returns before its sleep, so 20 tries make 19 waits of 50 ms, about 950 ms at
  // most.
  for (int tries = 1;; ++tries) {
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      break;
    }
    const DWORD error = GetLastError();
    // Another program (a scanner, an indexer) may have the old file open
    // for a moment without letting it be replaced.
    if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) ||
        tries == kReplaceTries) {
      return {"replace", int(error), true};
    }
    Sleep(50);
  }
  unfinished.done = true;
  return {};
}

void RemoveStaleTemporaries(const fs::path& file) {
  const std::wstring prefix = file.filename().wstring() + ToUtf16(kTempSuffix);
  const auto now = fs::file_time_type::clock::now();
  const std::vector<BYTE> me = CurrentUser();
  // Without the user's SID ownership cannot be compared, so nothing is deleted. `mine` points into
  // `me`, which must stay unchanged through the loop.
  if (me.empty()) return;
  const PSID mine = reinterpret_cast<const TOKEN_USER*>(me.data())->User.Sid;
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::wstring name = it->path().filename().wstring();
    if (!name.starts_with(prefix) || !IsTempTail(std::wstring_view(name).substr(prefix.size()))) {
      continue;
    }
    std::error_code err;
    // The link itself is examined, not its target; a failed query also yields a type other than
    // regular and is skipped.
    if (fs::symlink_status(it->path(), err).type() != fs::file_type::regular) continue;
    const auto written = fs::last_write_time(it->path(), err);
    // A recent file may belong to a write still under way: one 30 seconds old stays, one two
    // minutes old goes on to the owner check.
    if (err || now - written < std::chrono::minutes(1)) continue;
    // Only this user's own.
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring full = WindowsPath(it->path());
    if (GetNamedSecurityInfoW(full.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                              nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
      continue;
    }
    // `owner` points into the descriptor, so the comparison has to come before LocalFree.
    const bool own = owner != nullptr && EqualSid(owner, mine);
    LocalFree(descriptor);
    if (own) DeleteFileW(full.c_str());
  }
}
