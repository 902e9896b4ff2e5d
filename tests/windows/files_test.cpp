// The results file on Windows: replaced whole, a failed write leaving the old
// file, a read-only file kept, a damaged one moved aside, writers taking
// turns through the lock, and paths past 260 characters and in any script.
#include <gtest/gtest.h>
#include <io.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "on_disk.h"
#include "platform/temp_folder.h"
#include "results/results_file.h"
#include "results_fixture.h"
#include "toolkit/streaming/list_items.h"

using namespace testbytes;
namespace fs = std::filesystem;

namespace {

std::string FileWith(const std::vector<TListItem>& rows) {
  return ExpectedResultsFile(20, 111, 70, rows.empty() ? "" : EncodeListItems(rows));
}

// A folder name in Cyrillic and Greek, as UTF-8.
fs::path Foreign(const char* utf8) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8)));
}

struct WindowsFiles : testing::Test {
  fs::path dir;
  fs::path file;
  TListView table{nullptr, "LV1", nullptr};

  void SetUp() override {
    dir = MakeTempFolder("vantrel-files-");
    file = dir / "vantrel2.rez";
    LayOutResultsTable(table);
  }
  void TearDown() override {
    // The long form reaches past 260 characters.
    const fs::path all(LR"(\\?\)" + dir.wstring());
    std::error_code ignored;
    for (fs::recursive_directory_iterator it(all, ignored), end; !ignored && it != end;
         it.increment(ignored)) {
      fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, ignored);
    }
    fs::remove_all(all, ignored);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  }
};

}  // namespace

TEST_F(WindowsFiles, FirstStartWritesTheFileAndASaveReplacesItWhole) {
  TResultsFile results(file);
  results.Read(table);
  // Written before the columns took the table's width.
  EXPECT_EQ(Slurp(file), ExpectedResultsFile(25, 105, 71, ""));
  table.Items = {ResultRow("1", {"PRETENDER", "0"})};
  results.Save(table);
  EXPECT_EQ(Slurp(file).size(), 541u);
  EXPECT_EQ(Slurp(file), FileWith(table.Items));
  // Nothing left beside it but its lock.
  EXPECT_EQ(Names(), (std::set<std::string>{"vantrel2.rez", "vantrel2.rez.lock"}));
}

TEST_F(WindowsFiles, FailedWriteLeavesTheOldFile) {
  table.Items = {ResultRow("1", {"first", "10"})};
  WriteResults(table, file);
  const std::string before = Slurp(file);
  table.Items.push_back(ResultRow("2", {"second", "5"}));
  int calls = 0;
  // Half the bytes go out, then the disk is full.
  const TWriteCall failing = [&](int fd, const void* data, std::size_t size) -> std::ptrdiff_t {
    if (++calls == 1) return _write(fd, data, unsigned(size / 2));
    errno = ENOSPC;
    return -1;
  };
  const std::string error = Message([&] { TResultsFile(file, failing).Save(table); });
  EXPECT_NE(error.find("Cannot write"), std::string::npos) << error;
  EXPECT_EQ(Slurp(file), before);
  EXPECT_EQ(Names(), (std::set<std::string>{"vantrel2.rez", "vantrel2.rez.lock"}));
}

TEST_F(WindowsFiles, ReadOnlyFileIsNotReplaced) {
  table.Items = {ResultRow("1", {"kept", "10"})};
  WriteResults(table, file);
  const std::string before = Slurp(file);
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  table.Items.push_back(ResultRow("2", {"lost", "5"}));
  EXPECT_NE(Message([&] { TResultsFile(file).Save(table); }).find("read-only"), std::string::npos);
  EXPECT_EQ(Slurp(file), before);
}

TEST_F(WindowsFiles, DamagedFileIsMovedAsideBeforeTheSave) {
  Put(file, "not a results file");
  TResultsFile results(file);
  EXPECT_NE(Message([&] { results.Read(table); }).find("vantrel2.rez.bad"), std::string::npos);
  table.Items = {ResultRow("1", {"new", "1"})};
  results.Save(table);
  EXPECT_EQ(Slurp(dir / "vantrel2.rez.bad"), "not a results file");
  // The columns kept the layout's widths: nothing was read.
  EXPECT_EQ(Slurp(file), ExpectedResultsFile(25, 105, 71, EncodeListItems(table.Items)));
}

TEST_F(WindowsFiles, SavesTakeTurnsThroughTheLock) {
  table.Items = {ResultRow("1", {"first", "10"})};
  WriteResults(table, file);
  std::promise<void> held;
  std::promise<void> release;
  // Another writer holds the lock for a while; the save waits for it.
  std::thread other([&] {
    const TFileLock lock(file);
    held.set_value();
    release.get_future().wait();
  });
  held.get_future().wait();
  const auto start = std::chrono::steady_clock::now();
  auto save = std::async(std::launch::async, [&] {
    TListView mine{nullptr, "LV1", nullptr};
    LayOutResultsTable(mine);
    mine.Items = {ResultRow("1", {"mine", "20"})};
    TResultsFile(file).Replace(mine);
  });
  EXPECT_EQ(save.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
  release.set_value();
  other.join();
  save.get();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_NE(Slurp(file).find("mine"), std::string::npos);
}

TEST_F(WindowsFiles, PathsInAnyScriptAndPastTheOldLimit) {
  // "Результаты" and "Αποτελέσματα", then enough folders to pass 260
  // characters.
  fs::path deep = dir /
                  Foreign(
                      "\xD0\xA0\xD0\xB5\xD0\xB7\xD1\x83\xD0\xBB\xD1\x8C\xD1\x82\xD0\xB0"
                      "\xD1\x82\xD1\x8B") /
                  Foreign(
                      "\xCE\x91\xCF\x80\xCE\xBF\xCF\x84\xCE\xB5\xCE\xBB\xCE\xAD\xCF\x83\xCE"
                      "\xBC\xCE\xB1\xCF\x84\xCE\xB1");
  while (deep.native().size() < 300) deep /= std::string(40, 'd');
  fs::create_directories(fs::path(LR"(\\?\)" + deep.wstring()));
  const fs::path longFile = deep / "vantrel2.rez";
  TResultsFile results(longFile);
  results.Read(table);
  table.Items = {ResultRow("1", {"far", "7"})};
  results.Save(table);
  TListView back{nullptr, "LV1", nullptr};
  LayOutResultsTable(back);
  ReadResults(back, longFile);
  ASSERT_EQ(back.Items.size(), 1u);
  EXPECT_EQ(back.Items[0].SubItems[0], "far");
  // Messages name it in the program's own encoding: the Cyrillic folder in
  // Windows-1251 ("Р" is 0xD0), the Greek one dropped.
  EXPECT_NE(Shown(longFile).find("\xD0\xE5\xE7\xF3\xEB\xFC\xF2\xE0\xF2\xFB"), std::string::npos);
}
