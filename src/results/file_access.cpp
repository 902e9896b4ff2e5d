/*
 * Words failures on the results file as EResultsFileError and moves a damaged file to a free name
 * beside it. FreeBadName only proposes a name; the rename in MoveAside, which refuses to
 * overwrite, decides whether it was really free.
 */
#include "results/file_access.h"

#include "platform/cp1251.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxBadNames = 1000;

}  // namespace

std::string Shown(const fs::path& path) {
  // When no absolute path can be made, the path is shown as it was given.
  std::error_code ec;
  const fs::path full = fs::absolute(path, ec);
  // In the program's own encoding, as every text it shows.
  const std::u8string text = (ec ? path : full.lexically_normal()).u8string();
  return Cp1251(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

void ThrowIfFailed(const TFileFailure& failure, const fs::path& file) {
  if (failure) {
    throw EResultsFileError(std::string("Cannot ") + failure.Action + " " + Shown(file) + ": " +
                            ErrorText(failure));
  }
}

fs::path FreeBadName(const fs::path& path) {
  for (int n = 0; n < kMaxBadNames; ++n) {
    fs::path candidate = path;
    candidate += n == 0 ? std::string(".bad") : ".bad." + std::to_string(n);
    std::error_code ec;
    // The link itself is looked at, so a dangling link counts as taken, and so does a name whose
    // status cannot be read.
    if (fs::symlink_status(candidate, ec).type() == fs::file_type::not_found) return candidate;
  }
  throw EResultsFileError("Cannot move " + Shown(path) + " aside: " + std::to_string(kMaxBadNames) +
                          " damaged copies are there already");
}

fs::path MoveAside(const fs::path& path) {
  TFileFailure failure;
  for (int attempt = 0; attempt < kMaxBadNames; ++attempt) {
    const fs::path bad = FreeBadName(path);
    if (MoveNoReplace(path, bad, failure)) return bad;
    ThrowIfFailed(failure, path);
    // Taken since it was found free: the next one.
  }
  throw EResultsFileError("Cannot move " + Shown(path) + " aside: every name for it was taken");
}
