// The cache folder: made private where the player's cache home is, and
// refused wherever someone else could have placed a link or a folder of
// their own to send the caches elsewhere.
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kSomeoneElse = 65534;  // nobody

class CacheFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("vantrel-cache-");
    const char* old = getenv("XDG_CACHE_HOME");
    oldCacheHome_ = old != nullptr ? old : "";
    setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
  }
  void TearDown() override {
    if (oldCacheHome_.empty()) {
      unsetenv("XDG_CACHE_HOME");
    } else {
      setenv("XDG_CACHE_HOME", oldCacheHome_.c_str(), 1);
    }
    fs::remove_all(dir_);
  }

  fs::path dir_;
  std::string oldCacheHome_;
};

TEST_F(CacheFolderTest, IsMadePrivateUnderTheCacheHome) {
  EXPECT_EQ(OwnCacheFolder("compose"), (dir_ / "cache" / "vantrel2" / "compose").string());
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "cache" / "vantrel2").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(OwnCacheFolder(""), (dir_ / "cache" / "vantrel2").string()) << "found again";
}

// Another user who controls the cache home's folder names a link
// "vantrel2" there: the caches must not be written where it leads.
TEST_F(CacheFolderTest, ALinkInPlaceOfTheFolderIsNotFollowed) {
  fs::create_directories(dir_ / "cache");
  fs::create_directories(dir_ / "players-documents");
  fs::create_directory_symlink(dir_ / "players-documents", dir_ / "cache" / "vantrel2");
  EXPECT_EQ(OwnCacheFolder("compose"), "");
  EXPECT_TRUE(fs::is_empty(dir_ / "players-documents"));
}

TEST_F(CacheFolderTest, FoldersOthersControlAreRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "SKIPPED: giving a folder to another user needs root";
  struct TCase {
    const char* Why;
    fs::path Folder;  // made, then given to someone else
    fs::perms Mode;
  } const cases[] = {
      {"a cache home another user may change", dir_ / "cache", fs::perms::all},
      {"a game folder of another user's", dir_ / "cache" / "vantrel2", fs::perms::owner_all},
      {"a sub-folder of another user's", dir_ / "cache" / "vantrel2" / "compose",
       fs::perms::owner_all},
  };
  for (const TCase& c : cases) {
    fs::remove_all(dir_ / "cache");
    fs::create_directories(c.Folder);
    fs::permissions(c.Folder, c.Mode);
    ASSERT_EQ(chown(c.Folder.c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_EQ(OwnCacheFolder("compose"), "") << c.Why;
  }
  // The system's shared folder for everyone, as /tmp is: sticky, so nobody
  // may rename what another made there.
  fs::remove_all(dir_ / "cache");
  fs::create_directories(dir_ / "cache");
  fs::permissions(dir_ / "cache", fs::perms::all | fs::perms::sticky_bit);
  EXPECT_NE(OwnCacheFolder("compose"), "");
  fs::permissions(dir_ / "cache" / "vantrel2", fs::perms::owner_all | fs::perms::others_write);
  EXPECT_EQ(OwnCacheFolder("compose"), "") << "a game folder others may write to";
}

}  // namespace
