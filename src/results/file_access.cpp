#include "results/file_access.h"

#include <chrono>

#include "platform/cp1251.h"
#include "results/file_access_parts.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinks = 40;  // as the kernel follows them
constexpr int kMaxBadNames = 1000;
constexpr auto kStale = std::chrono::minutes(1);

// What the temporary name generator puts after the fixed part of the name.
bool IsTempTail(std::string_view tail) {
  if (tail.size() != 6) return false;
  for (char c : tail) {
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Earlier versions named the unfinished file after the process id.
bool IsProcessIdTail(std::string_view tail) {
  if (tail.empty() || tail.size() > 10) return false;
  for (char c : tail) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::string Shown(const fs::path& path) {
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  const std::u8string text = (ec ? path : full.lexically_normal()).u8string();
  return Cp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string Unacceptable(fs::file_type type, std::uintmax_t size, std::size_t limit) {
  switch (type) {
    case fs::file_type::regular: break;
    case fs::file_type::directory: return "it is a folder, not a results file";
    case fs::file_type::fifo: return "it is a FIFO, not a results file";
    case fs::file_type::character:
    case fs::file_type::block: return "it is a device, not a results file";
    case fs::file_type::socket: return "it is a socket, not a results file";
    default: return "it is not a regular file, not a results file";
  }
  if (size > limit) {
    return "it is " + std::to_string(size) + " bytes long, larger than a results file (" +
           std::to_string(limit) + " bytes at most)";
  }
  return {};
}

std::string GrewTooLarge(std::size_t limit) {
  return "it is larger than a results file (" + std::to_string(limit) + " bytes at most)";
}

TReplaceTarget ReplaceTarget(const fs::path& name) {
  fs::path p = name;
  for (int i = 0; i <= kMaxLinks; ++i) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || st.type() == fs::file_type::not_found) return {p, false};  // missing: created there
    if (st.type() == fs::file_type::regular) return {p, false};
    if (st.type() != fs::file_type::symlink) break;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : FolderOf(p) / to;
  }
  return {name, true};
}

fs::path FreeBadName(const fs::path& path) {
  for (int n = 0; n < kMaxBadNames; ++n) {
    fs::path candidate = path;
    candidate += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) return candidate;
  }
  throw EResultsFileError("Cannot move " + Shown(path) + " aside: " + std::to_string(kMaxBadNames) +
                          " damaged copies are there already");
}

fs::path MoveAside(const fs::path& path) {
  for (int attempt = 0; attempt < kMaxBadNames; ++attempt) {
    if (const fs::path bad = FreeBadName(path); RenameNoReplace(path, bad)) return bad;
    // Taken since it was found free: the next one.
  }
  throw EResultsFileError("Cannot move " + Shown(path) + " aside: every name for it was taken");
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path prefixPath = fs::path(file.filename()) += kTempSuffix;
  const std::u8string prefix = prefixPath.u8string();
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
    const std::u8string name = it->path().filename().u8string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view tail(reinterpret_cast<const char*>(name.data()) + prefix.size(),
                                name.size() - prefix.size());
    if (!IsTempTail(tail) && !IsProcessIdTail(tail)) continue;
    std::error_code err;
    if (fs::symlink_status(it->path(), err).type() != fs::file_type::regular) continue;
    const auto written = fs::last_write_time(it->path(), err);
    if (err || now - written < kStale || !IsOwnFile(it->path())) continue;
    fs::remove(it->path(), err);
  }
}
