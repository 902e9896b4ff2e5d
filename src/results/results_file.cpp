#include "results/results_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "toolkit/streaming/list_view_stream.h"
#include "toolkit/streaming/values.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const char* action, const fs::path& path, int error) {
  throw EResultsFileError(std::string("Cannot ") + action + " " + path.string() + ": " +
                          std::strerror(error));
}

// Closes the descriptor and removes the unfinished file unless released.
class TTempFile {
 public:
  explicit TTempFile(fs::path path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  ~TTempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_) ::unlink(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  int Fd() const { return fd_; }
  // Closes it; false (with errno set) when the last data did not reach the file.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  void Keep() { kept_ = true; }

 private:
  fs::path path_;
  int fd_ = -1;
  bool kept_ = false;
};

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // The rename is done either way; this only makes it last through a crash.
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void WriteResults(const TListView& table, const fs::path& path) {
  WriteResults(table, path, ::write);
}

void WriteResults(const TListView& table, const fs::path& path, const TWriteCall& write) {
  const std::string bytes = WriteListViewStream(table);
  // The new content goes to a file beside the old one and replaces it only
  // when complete: a failure half-way never leaves a cut-off results file.
  fs::path temp = path;
  temp += ".tmp" + std::to_string(::getpid());
  TTempFile file(temp);
  if (file.Fd() < 0) Fail("create", path, errno);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(file.Fd(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("write", path, n < 0 ? errno : EIO);
    done += std::size_t(n);
  }
  if (::fsync(file.Fd()) != 0) Fail("write", path, errno);
  if (!file.Close()) Fail("write", path, errno);
  if (::rename(temp.c_str(), path.c_str()) != 0) Fail("replace", path, errno);
  file.Keep();
  SyncDirectory(path.has_parent_path() ? path.parent_path() : fs::path("."));
}

void ReadResults(TListView& table, const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) WriteResults(table, path);
  std::string data;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("open", path, errno);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) Fail("read", path, errno);
  }
  table.Items.clear();
  table.Selected = -1;
  table.Changed();
  try {
    ReadListViewStream(data, table);
  } catch (const EReadError& e) {
    throw EResultsFileError(path.string() + ": " + e.what());
  }
  SetResultsColumnWidths(table);
}

void SetResultsColumnWidths(TListView& table) {
  if (table.Columns.size() < 3) {
    throw EResultsFileError("the results table has " + std::to_string(table.Columns.size()) +
                            " columns, 3 are needed");
  }
  const double width = table.Width();
  // nearbyint rounds a half to the even neighbour.
  table.Columns[0].Width = int(std::nearbyint(width * 0.1));
  table.Columns[2].Width = int(std::nearbyint(width * 0.35));
  table.Columns[1].Width = table.Width() - table.Columns[0].Width - table.Columns[2].Width;
  table.Changed();
}
