#include "platform/files.h"

#include <algorithm>
#include <system_error>

#include "platform/files_shared.h"

namespace fs = std::filesystem;

namespace {
constexpr int kMaxLinks = 40;  // as the kernel follows them
}  // namespace

TFileRead ReadOpenFile(
    const TFileIdentity& identity, std::size_t limit, const std::string& kind,
    const std::function<std::ptrdiff_t(char*, std::size_t, std::string&)>& read) {
  TFileRead r;
  r.Identity = identity;
  // Room for the file as it stands and one byte more, which shows a file
  // that grew meanwhile; a growing file gets more room, up to one byte over
  // the limit. Sized by the file, not the limit: a buffer of the limit's size
  // would be cleared and touched whole at every start.
  r.Bytes.resize(std::min(std::size_t(std::max<std::int64_t>(identity.Size, 0)), limit) + 1);
  std::size_t done = 0;
  while (true) {
    if (done == r.Bytes.size()) {
      if (done > limit) break;
      r.Bytes.resize(std::min(done * 2, limit + 1));
    }
    std::string error;
    const std::ptrdiff_t n = read(r.Bytes.data() + done, r.Bytes.size() - done, error);
    if (n < 0) {
      TFileRead failed;
      failed.Outcome = TFileRead::kUnreadable;
      failed.Cause = std::move(error);
      return failed;
    }
    if (n == 0) break;
    done += std::size_t(n);
  }
  if (done > limit) {
    r.Bytes.clear();
    r.Outcome = TFileRead::kRefused;
    r.Cause = "it is larger than " + kind + " (" + std::to_string(limit) + " bytes at most)";
    return r;
  }
  r.Bytes.resize(done);
  // Only a file that grew while it was read leaves room worth giving back;
  // a copy of a large file for one spare byte would double its memory.
  if (r.Bytes.capacity() - done > 4096) r.Bytes.shrink_to_fit();
  r.Outcome = TFileRead::kRead;
  return r;
}

TReplaceTarget ReplaceTarget(const fs::path& name) {
  fs::path p = name;
  for (int i = 0; i <= kMaxLinks; ++i) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || st.type() == fs::file_type::not_found) return {p, false};  // missing: made there
    if (st.type() == fs::file_type::regular) return {p, false};
    if (st.type() != fs::file_type::symlink) break;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    p = to.is_absolute() ? to : (p.has_parent_path() ? p.parent_path() : fs::path(".")) / to;
  }
  return {name, true};
}
