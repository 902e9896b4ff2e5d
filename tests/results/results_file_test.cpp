// The results file on disk: first start, reading back, damage, and writes
// that fail.
#include "results/results_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "bytes.h"
#include "results_fixture.h"
#include "toolkit/text.h"

using namespace testbytes;
namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<int> Widths(const TListView& t) {
  std::vector<int> w;
  for (const TListColumn& c : t.Columns) w.push_back(c.Width);
  return w;
}

struct ResultsFile : testing::Test {
  fs::path dir;
  fs::path file;
  TListView table{nullptr, "LV1", nullptr};

  void SetUp() override {
    char tmpl[] = "/tmp/vantrel-results-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    file = dir / "vantrel2.rez";
    LayOutResultsTable(table);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  std::size_t FilesInDir() const {
    return std::size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

std::string Message(const std::function<void()>& f) {
  try {
    f();
  } catch (const EResultsFileError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace

TEST_F(ResultsFile, MissingFileIsWrittenThenReadBack) {
  ReadResults(table, file);
  EXPECT_EQ(Dump(Slurp(file)), Dump(ExpectedResultsFile(25, 105, 71, "")));
  EXPECT_EQ(Widths(table), (std::vector<int>{20, 111, 70}));
  EXPECT_TRUE(table.Items.empty());
  // Written again after the read, the widths are those of every later file.
  WriteResults(table, file);
  EXPECT_EQ(Slurp(file).size(), 479u);
  EXPECT_EQ(Dump(Slurp(file)), Dump(ExpectedResultsFile(20, 111, 70, "")));
}

TEST_F(ResultsFile, RowsAreReadUnchangedAndReplaceTheTable) {
  // Out of score order, more than thirty, a scoreless row, a Cyrillic name.
  std::vector<TListItem> rows;
  for (int i = 1; i <= 33; ++i)
    rows.push_back(
        ResultRow(std::to_string(i), {"p" + std::to_string(i), std::to_string(i * 37 % 50)}));
  rows.push_back(ResultRow("34", {Cp1251("Кое-кто")}));
  table.Items = rows;
  WriteResults(table, file);

  TListView other{nullptr, "LV1", nullptr};
  LayOutResultsTable(other);
  other.Items = {ResultRow("9", {"stale", "1"})};
  other.Selected = 0;
  ReadResults(other, file);
  ASSERT_EQ(other.Items.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(other.Items[i].Caption, rows[i].Caption);
    EXPECT_EQ(other.Items[i].SubItems, rows[i].SubItems);
  }
  EXPECT_EQ(other.Selected, -1);
}

TEST_F(ResultsFile, ColumnWidthsFollowTheTableWidth) {
  const struct {
    int width, w0, w1, w2;
  } cases[] = {
      {201, 20, 111, 70},  // the table's own width
      {5, 0, 3, 2},        // 0.5 rounds down to the even 0
      {15, 2, 8, 5},       // 1.5 rounds up to the even 2
      {25, 2, 14, 9},      // 2.5 rounds down to the even 2
      {100, 10, 55, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    table.SetWidth(c.width);
    SetResultsColumnWidths(table);
    EXPECT_EQ(Widths(table), (std::vector<int>{c.w0, c.w1, c.w2}));
  }
  table.Columns.pop_back();
  EXPECT_NE(Message([&] { SetResultsColumnWidths(table); }).find("has 2 columns"),
            std::string::npos);
}

TEST_F(ResultsFile, DamagedFilesAreRefusedKeepingWhatWasRead) {
  TListItem row = ResultRow("1", {"PRETENDER", "0"});
  const std::string data = Le32(46) + Le32(1) + Le32(0) + Le32(-1) + Le32(-1) + Le32(2) + Le32(0) +
                           Short("1") + Short("PRETENDER") + Short("0") + Le32(-1);
  // Odd widths show whether the file's columns were applied.
  const std::string good = ExpectedResultsFile(1, 2, 3, data);
  const std::size_t rowSelect = good.find(Short("RowSelect"));
  const std::size_t itemsData = good.find(Short("Items.Data"));
  const struct {
    const char* what;
    std::string bytes;
    const char* cause;
    std::size_t rowsKept;
    std::vector<int> widths;
  } cases[] = {
      {"empty file", "", "data ends early", 0, {25, 105, 71}},
      {"another signature", "PK\3\4" + good.substr(4), "signature", 0, {25, 105, 71}},
      {"cut inside the rows", good.substr(0, itemsData + 40), "binary data", 0, {1, 2, 3}},
      {"unknown property after the rows",
       good.substr(0, rowSelect) + Short("Checkboxes") + Hex({9}) + good.substr(rowSelect),
       "unknown property \"Checkboxes\"",
       1,
       {1, 2, 3}},
      {"cut before the end", good.substr(0, good.size() - 1), "data ends early", 1, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(file, c.bytes);
    table.Items = {ResultRow("7", {"old", "5"})};
    const std::string error = Message([&] { ReadResults(table, file); });
    EXPECT_NE(error.find(file.string() + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_EQ(table.Items.size(), c.rowsKept);
    EXPECT_EQ(Widths(table), c.widths);  // never computed
    LayOutResultsTable(table);
    EXPECT_EQ(Slurp(file), c.bytes);  // a failed read leaves the file alone
  }
}

TEST_F(ResultsFile, FailedWriteLeavesTheOldFile) {
  table.Items = {ResultRow("1", {"first", "10"})};
  WriteResults(table, file);
  const std::string before = Slurp(file);

  table.Items.push_back(ResultRow("2", {"second", "5"}));
  int calls = 0;
  // Half the bytes go out, then the disk is full.
  const TWriteCall failing = [&](int fd, const void* data, std::size_t size) -> ssize_t {
    if (++calls == 1) return ::write(fd, data, size / 2);
    errno = ENOSPC;
    return -1;
  };
  const std::string error = Message([&] { WriteResults(table, file, failing); });
  EXPECT_NE(error.find("Cannot write " + file.string()), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(FilesInDir(), 1u);  // no unfinished file left beside it
  EXPECT_EQ(table.Items.size(), 2u);

  // Short writes that make progress are carried on.
  const TWriteCall dribbling = [](int fd, const void* data, std::size_t) {
    return ::write(fd, data, 1);
  };
  WriteResults(table, file, dribbling);
  TListView back{nullptr, "LV1", nullptr};
  LayOutResultsTable(back);
  ReadResults(back, file);
  EXPECT_EQ(back.Items.size(), 2u);
}

TEST_F(ResultsFile, UnwritablePlaceIsReportedAndTheTableKept) {
  table.Items = {ResultRow("1", {"kept", "3"})};
  // A directory that does not exist, and one that is a regular file.
  Put(dir / "plain", "x");
  for (const fs::path& p : {dir / "missing" / "vantrel2.rez", dir / "plain" / "vantrel2.rez"}) {
    SCOPED_TRACE(p);
    const std::string error = Message([&] { WriteResults(table, p); });
    EXPECT_NE(error.find("Cannot create " + p.string()), std::string::npos) << error;
    EXPECT_EQ(Message([&] { ReadResults(table, p); }).substr(0, 14), "Cannot create ");
    EXPECT_EQ(table.Items.size(), 1u);
  }
  // A read-only directory stops everyone but the superuser.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_NE(Message([&] { WriteResults(table, file); }).find("Permission denied"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(file));
  }
}
