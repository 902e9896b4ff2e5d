// The results file on disk: first start, reading back, damage, hostile
// files, writes that fail or are killed, links and permissions, and two
// processes sharing one file.
#include "results/results_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "bytes.h"
#include "on_disk.h"
#include "platform/temp_folder.h"
#include "results/file_access.h"
#include "results_fixture.h"
#include "toolkit/streaming/list_items.h"
#include "toolkit/text.h"

using namespace testbytes;
namespace fs = std::filesystem;

namespace {

std::vector<int> Widths(const TListView& t) {
  std::vector<int> w;
  for (const TListColumn& c : t.Columns) w.push_back(c.Width);
  return w;
}

std::vector<std::vector<std::string>> Rows(const TListView& t) {
  std::vector<std::vector<std::string>> rows;
  for (const TListItem& row : t.Items) rows.push_back(row.SubItems);
  return rows;
}

// The file's rows, read by a fresh table.
std::vector<std::vector<std::string>> RowsOnDisk(const fs::path& file) {
  TListView back{nullptr, "LV1", nullptr};
  LayOutResultsTable(back);
  ReadResults(back, file);
  return Rows(back);
}

// Runs body as a player who is not the superuser, owning `folder`: as root,
// in a child process that has become nobody. Returns what body returns.
std::string AsPlayer(const fs::path& folder, const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  constexpr uid_t kNobody = 65534;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "(no pipe)";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    if (::chown(folder.c_str(), kNobody, kNobody) != 0 || ::setgid(kNobody) != 0 ||
        ::setuid(kNobody) != 0) {
      ::_exit(3);
    }
    const std::string out = body();
    const bool sent = ::write(pipeFds[1], out.data(), out.size()) == ssize_t(out.size());
    ::_exit(sent ? 0 : 4);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[1024];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, std::size_t(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "(the player's process failed)";
  return out;
}

// A results file of the layout's table with these rows.
std::string FileWith(const std::vector<TListItem>& rows) {
  return ExpectedResultsFile(20, 111, 70, rows.empty() ? "" : EncodeListItems(rows));
}

struct ResultsFile : testing::Test {
  fs::path dir;
  fs::path file;
  TListView table{nullptr, "LV1", nullptr};

  void SetUp() override {
    dir = MakeTempFolder("vantrel-results-");
    file = dir / "vantrel2.rez";
    LayOutResultsTable(table);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  // Names in the folder other than the results file, its lock and what is
  // listed in `expected`.
  std::set<std::string> Strays(const fs::path& in, std::set<std::string> expected = {}) const {
    expected.insert({"vantrel2.rez", "vantrel2.rez.lock"});
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(in)) {
      const std::string name = e.path().filename().string();
      if (!expected.contains(name)) names.insert(name);
    }
    return names;
  }
};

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
  const std::string data = Le32(46) + Le32(1) + Le32(0) + Le32(-1) + Le32(-1) + Le32(2) + Le32(0) +
                           Short("1") + Short("PRETENDER") + Short("0") + Le32(-1);
  // Odd widths show whether the file's columns were applied.
  const std::string good = ExpectedResultsFile(1, 2, 3, data);
  const std::size_t rowSelect = good.find(Short("RowSelect"));
  const std::size_t itemsData = good.find(Short("Items.Data"));
  const std::size_t columns = good.find(Short("Columns"));
  const std::size_t columnClick = good.find(Short("ColumnClick"));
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
      {"one column",
       good.substr(0, columns) + Short("Columns") + Hex({14, 1, 0, 0}) + good.substr(columnClick),
       "the results table has 1 columns, 3 are needed",
       1,
       {50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Put(file, c.bytes);
    table.Items = {ResultRow("7", {"old", "5"})};
    const std::string error = Message([&] { ReadResults(table, file); });
    // Where, why, and what becomes of the file.
    EXPECT_EQ(error.find(file.string() + ": "), 0u) << error;
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_NE(error.find("moved to " + file.string() + ".bad "), std::string::npos) << error;
    EXPECT_EQ(table.Items.size(), c.rowsKept);
    EXPECT_EQ(Widths(table), c.widths);  // never computed
    LayOutResultsTable(table);
    EXPECT_EQ(Slurp(file), c.bytes);  // a failed read leaves the file alone
  }
}

// Each damaged or hostile file: reading it is refused with its cause, the
// next save keeps it whole as vantrel2.rez.bad and writes the table in a new
// regular file.
TEST_F(ResultsFile, WhatCouldNotBeReadIsMovedAsideBeforeTheNextSave) {
  std::vector<TListItem> thirty;
  for (int i = 1; i <= 30; ++i) {
    thirty.push_back(ResultRow(std::to_string(i), {"p" + std::to_string(i), "9"}));
  }
  const std::string full = FileWith(thirty);
  const std::size_t count = full.find(Short("Items.Data")) + 11 + 1 + 4 + 4;
  std::string flipped = full;
  flipped[count + 3] = char(flipped[count + 3] ^ 0x08);  // one bit of the row count
  std::string tallFont = full;
  const std::string height = Short("Font.Height") + Hex({2, 0xF5});
  tallFont.replace(tallFont.find(height), height.size(),
                   Short("Font.Height") + Hex({4}) + Le32(100000));

  enum TKind { kBytes, kFifo, kLinkToZero, kFolder };
  const struct {
    const char* what;
    TKind kind;
    std::string bytes;
    const char* cause;
  } cases[] = {
      {"thirty rows cut inside the rows", kBytes, full.substr(0, count + 200), "binary data"},
      {"a flipped bit in the row count", kBytes, flipped, "item count"},
      {"a font height of 100 000", kBytes, tallFont, "out of range"},
      {"a 2 MB file", kBytes, std::string(2 << 20, 'x'),
       "it is 2097152 bytes long, larger than a results file"},
      {"a FIFO", kFifo, "", "a FIFO"},
      {"a link to /dev/zero", kLinkToZero, "", "a device"},
      {"a folder", kFolder, "", "a folder"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path in = dir / std::to_string(++n);
    fs::create_directory(in);
    const fs::path name = in / "vantrel2.rez";
    const fs::path bad = in / "vantrel2.rez.bad";
    switch (c.kind) {
      case kBytes: Put(name, c.bytes); break;
      case kFifo: ASSERT_EQ(::mkfifo(name.c_str(), 0644), 0); break;
      case kLinkToZero: fs::create_symlink("/dev/zero", name); break;
      case kFolder: fs::create_directory(name); break;
    }
    TResultsFile results(name);
    table.Items.clear();
    const std::string error = Message([&] { results.Read(table); });
    EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    EXPECT_NE(error.find("moved to " + bad.string() + " "), std::string::npos) << error;

    table.Items = {ResultRow("1", {"new", "5"})};
    const TResultsFile::TSaved saved = results.Save(table);
    EXPECT_EQ(saved.Report, "") << "the read's report told of the move already";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(name)));
    EXPECT_EQ(RowsOnDisk(name), (std::vector<std::vector<std::string>>{{"new", "5"}}));
    switch (c.kind) {
      case kBytes: EXPECT_EQ(Slurp(bad), c.bytes); break;
      case kFifo: EXPECT_TRUE(fs::is_fifo(bad)); break;
      case kLinkToZero: EXPECT_EQ(fs::read_symlink(bad), "/dev/zero"); break;
      case kFolder: EXPECT_TRUE(fs::is_directory(fs::symlink_status(bad))); break;
    }
    EXPECT_EQ(Strays(in, {"vantrel2.rez.bad"}), std::set<std::string>{});
  }

  // Damaged again later: the first copy stays, the next gets a number, and
  // a save that finds the damage unannounced reports it.
  const fs::path name = dir / "1" / "vantrel2.rez";
  TResultsFile results(name);
  results.Read(table);
  Put(name, "TPF0 and then nothing sensible");
  const TResultsFile::TSaved saved = results.Save(table);
  EXPECT_NE(saved.Report.find(name.string() + ": "), std::string::npos) << saved.Report;
  EXPECT_NE(saved.Report.find("moved to " + name.string() + ".bad.1"), std::string::npos)
      << saved.Report;
  EXPECT_EQ(Slurp(name.string() + ".bad"), cases[0].bytes);
  EXPECT_EQ(Slurp(name.string() + ".bad.1"), "TPF0 and then nothing sensible");
}

TEST_F(ResultsFile, FileThatMayNotBeReadIsNeverReplaced) {
  const std::string kept = FileWith({ResultRow("1", {"kept", "70"})});
  Put(file, kept);
  fs::permissions(file, fs::perms::none);
  // The folder is the player's, so nothing but the file's mode is in the way.
  const std::string messages = AsPlayer(dir, [&] {
    TResultsFile results(file);
    table.Items = {ResultRow("1", {"new", "1"})};
    return Message([&] { results.Read(table); }) + "\n" + Message([&] { results.Save(table); });
  });
  const std::string read = messages.substr(0, messages.find('\n'));
  const std::string saved = messages.substr(messages.find('\n') + 1);
  EXPECT_EQ(read.find("Cannot read " + file.string() + ": Permission denied"), 0u) << read;
  EXPECT_EQ(saved.find("Cannot replace " + file.string() + ": "), 0u) << saved;
  EXPECT_NE(saved.find("Permission denied"), std::string::npos) << saved;
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(Slurp(file), kept);
  EXPECT_EQ(Strays(dir), std::set<std::string>{});
}

TEST_F(ResultsFile, ReadOnlyFileIsNotReplaced) {
  table.Items = {ResultRow("1", {"kept", "70"})};
  WriteResults(table, file);
  const std::string before = Slurp(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  TResultsFile results(file);
  results.Read(table);
  table.Items.push_back(ResultRow("2", {"new", "1"}));
  const std::string error = Message([&] { results.Save(table); });
  EXPECT_EQ(error, "Cannot replace " + file.string() + ": the file is read-only");
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(table.Items.size(), 2u);
}

TEST_F(ResultsFile, SaveWritesThroughLinksKeepingThePermissions) {
  fs::create_directory(dir / "real");
  const fs::path target = dir / "real" / "scores";
  Put(target, FileWith({}));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("real/scores", dir / "middle");
  fs::create_symlink("middle", file);  // a chain of two relative links

  TResultsFile results(file);
  results.Read(table);
  table.Items = {ResultRow("1", {"linked", "40"})};
  results.Save(table);
  EXPECT_EQ(fs::read_symlink(file), "middle");
  EXPECT_EQ(fs::read_symlink(dir / "middle"), "real/scores");
  EXPECT_EQ(RowsOnDisk(target), (std::vector<std::vector<std::string>>{{"linked", "40"}}));
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Strays(dir / "real", {"scores", "scores.lock"}), std::set<std::string>{});

  // A link to a file not there yet: the file is made where it points.
  fs::remove(target);
  TResultsFile(file).Read(table);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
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
  const std::string error = Message([&] { TResultsFile(file, failing).Save(table); });
  EXPECT_EQ(error, "Cannot write " + file.string() + ": " + std::strerror(ENOSPC));
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(Strays(dir), std::set<std::string>{});  // no unfinished file left beside it
  EXPECT_EQ(table.Items.size(), 2u);

  // Short writes that make progress are carried on.
  const TWriteCall dribbling = [](int fd, const void* data, std::size_t) {
    return ::write(fd, data, 1);
  };
  TResultsFile(file, dribbling).Replace(table);
  EXPECT_EQ(RowsOnDisk(file).size(), 2u);
}

TEST_F(ResultsFile, KilledWriteLeavesNoStaleFileBehind) {
  table.Items = {ResultRow("1", {"first", "10"})};
  WriteResults(table, file);
  // A run killed half-way through its write.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const TWriteCall stuck = [](int fd, const void* data, std::size_t size) -> ssize_t {
      if (::write(fd, data, size / 2) < 0) ::_exit(2);
      for (;;) ::pause();
    };
    table.Items.push_back(ResultRow("2", {"lost", "5"}));
    TResultsFile(file, stuck).Save(table);
    ::_exit(1);
  }
  fs::path leftover;
  for (int i = 0; i < 500 && leftover.empty(); ++i) {
    for (const std::string& name : Strays(dir)) {
      if (fs::file_size(dir / name) > 0) leftover = dir / name;
    }
    if (leftover.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_FALSE(leftover.empty()) << "the child never began its write";

  // Older files of crashed runs, others' files and fresh ones: only the
  // program's own stale ones go. A fresh one under this process's id (a run
  // in another PID namespace) is not this save's to take either.
  const fs::path oldPid = dir / "vantrel2.rez.tmp12345";
  const std::string freshPidName = "vantrel2.rez.tmp" + std::to_string(::getpid());
  const fs::path freshPid = dir / freshPidName;
  const fs::path notOurs = dir / "vantrel2.rez.tmp-notes";
  for (const fs::path& p : {oldPid, freshPid, notOurs}) Put(p, "x");
  auto age = [](const fs::path& p) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  };
  age(oldPid);
  age(notOurs);

  table.Items = {ResultRow("1", {"after", "20"})};
  TResultsFile results(file);
  results.Replace(table);  // a fresh leftover is still someone's write in progress
  EXPECT_EQ(RowsOnDisk(file), (std::vector<std::vector<std::string>>{{"after", "20"}}));
  EXPECT_TRUE(fs::exists(leftover));
  EXPECT_FALSE(fs::exists(oldPid));
  age(leftover);
  results.Replace(table);
  EXPECT_EQ(Strays(dir), (std::set<std::string>{"vantrel2.rez.tmp-notes", freshPidName}));
  EXPECT_EQ(Slurp(freshPid), "x");
}

TEST_F(ResultsFile, UnwritablePlaceIsReportedAndTheTableKept) {
  table.Items = {ResultRow("1", {"kept", "3"})};
  // A directory that does not exist, and one that is a regular file.
  Put(dir / "plain", "x");
  for (const fs::path& p : {dir / "missing" / "vantrel2.rez", dir / "plain" / "vantrel2.rez"}) {
    SCOPED_TRACE(p);
    const std::string error = Message([&] { WriteResults(table, p); });
    EXPECT_EQ(error.find("Cannot create " + p.string()), 0u) << error;
    EXPECT_EQ(Message([&] { ReadResults(table, p); }).substr(0, 14), "Cannot create ");
    EXPECT_EQ(table.Items.size(), 1u);
  }
  // A relative name is reported with its folder.
  const fs::path cwd = fs::current_path();
  fs::current_path(dir / "..");
  const std::string error =
      Message([&] { WriteResults(table, dir.filename() / "missing" / "vantrel2.rez"); });
  fs::current_path(cwd);
  EXPECT_EQ(error.find("Cannot create " + (dir / "missing" / "vantrel2.rez").string()), 0u)
      << error;
  // A read-only directory stops everyone but the superuser.
  if (::geteuid() != 0) {
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_NE(Message([&] { WriteResults(table, file); }).find("Permission denied"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(file));
  }
}

namespace {

// A row added where the game's climb would put it: below every score that is
// not lower.
void AddResult(TListView& t, const std::string& name, int score) {
  std::size_t at = 0;
  while (at < t.Items.size() && std::stoi(t.Items[at].SubItems[1]) >= score) ++at;
  t.Items.insert(t.Items.begin() + std::ptrdiff_t(at),
                 ResultRow("", {name, std::to_string(score)}));
  for (std::size_t i = 0; i < t.Items.size(); ++i) t.Items[i].Caption = std::to_string(i + 1);
}

}  // namespace

TEST_F(ResultsFile, TwoProcessesKeepEachOthersResults) {
  TResultsFile mine(file);
  mine.Read(table);
  AddResult(table, "first", 50);
  mine.Save(table);
  // Another process started before this one saved again, and saved first.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    TListView theirs{nullptr, "LV1", nullptr};
    LayOutResultsTable(theirs);
    TResultsFile results(file);
    results.Read(theirs);
    AddResult(theirs, "other", 70);
    results.Save(theirs);
    ::_exit(0);
  }
  ASSERT_EQ(::waitpid(other, nullptr, 0), other);
  AddResult(table, "second", 60);
  table.Selected = 0;  // the row of the game just named
  mine.Save(table);
  const std::vector<std::vector<std::string>> all = {
      {"other", "70"}, {"second", "60"}, {"first", "50"}};
  EXPECT_EQ(RowsOnDisk(file), all);
  EXPECT_EQ(Rows(table), all);   // the merged table is the one shown
  EXPECT_EQ(table.Selected, 1);  // it followed its row
}

// Many saves at once from two processes: the lock makes them take turns, so
// no save is lost between another's read and its rename.
TEST_F(ResultsFile, SavesAtTheSameTimeTakeTurns) {
  ReadResults(table, file);
  constexpr int kSaves = 15;
  std::vector<pid_t> players;
  for (int p = 0; p < 2; ++p) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TListView own{nullptr, "LV1", nullptr};
      LayOutResultsTable(own);
      TResultsFile results(file);
      results.Read(own);
      for (int i = 0; i < kSaves; ++i) {
        AddResult(own, "p" + std::to_string(p) + "-" + std::to_string(i), 1000 - 2 * i - p);
        results.Save(own);
      }
      ::_exit(0);
    }
    players.push_back(child);
  }
  for (pid_t child : players) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::vector<std::vector<std::string>> expected;
  for (int i = 0; i < kSaves; ++i) {
    for (int p = 0; p < 2; ++p) {
      expected.push_back(
          {"p" + std::to_string(p) + "-" + std::to_string(i), std::to_string(1000 - 2 * i - p)});
    }
  }
  EXPECT_EQ(RowsOnDisk(file), expected);
}

// A file's reported size is only a first guess: files that report none (as
// the kernel's do) are read whole, and one that turns out larger than the
// limit is refused however small it claimed to be.
TEST(SmallFileRead, ReadsPastTheReportedSizeUpToTheLimit) {
  const TFileRead whole = ReadSmallFile("/proc/self/status", 1 << 20, "a results file");
  ASSERT_EQ(whole.Outcome, TFileRead::kRead) << whole.Cause;
  EXPECT_EQ(whole.Bytes.rfind("Name:", 0), 0u);
  EXPECT_NE(whole.Bytes.find("VmRSS:"), std::string::npos);

  const TFileRead over = ReadSmallFile("/proc/self/status", 100, "a results file");
  EXPECT_EQ(over.Outcome, TFileRead::kRefused);
  EXPECT_TRUE(over.Bytes.empty());
}
