// The settings file: where it lives, what it holds, and that a missing or
// damaged one gives the defaults with a reason instead of stopping the game.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vantrel-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Write(const std::string& text) {
    const fs::path path = dir_ / "settings";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  fs::path dir_;
};

TEST_F(SettingsTest, PathFollowsXdgConfigHomeThenHome) {
  const std::string oldXdg = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  const std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(SettingsPath(), fs::path("/cfg/vantrel2/settings"));
  setenv("XDG_CONFIG_HOME", "relative/cfg", 1);  // not absolute: ignored
  EXPECT_EQ(SettingsPath(), fs::path("/home/player/.config/vantrel2/settings"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), fs::path("/home/player/.config/vantrel2/settings"));
  unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), fs::path());
  setenv("HOME", oldHome.c_str(), 1);
  if (!oldXdg.empty()) setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
}

TEST_F(SettingsTest, SavedSettingsReadBackIntoANewFolder) {
  const fs::path path = dir_ / "deeper" / "vantrel2" / "settings";
  for (bool symbols : {true, false}) {
    ASSERT_TRUE(SaveSettings(path, TSettings{symbols}));
    std::string warning = "stale";
    EXPECT_EQ(LoadSettings(path, warning), TSettings{symbols});
    EXPECT_EQ(warning, "");
  }
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(SettingsTest, ReadsWhatAPlayerMightWrite) {
  struct TCase {
    const char* Text;
    bool Symbols;
  } const cases[] = {
      {"symbols=on\n", true},
      {"# mine\n\n  symbols = on  \r\n", true},
      {"symbols=on\nsymbols=off", false},  // the last one counts
      {"", false},
  };
  for (const TCase& c : cases) {
    std::string warning;
    EXPECT_EQ(LoadSettings(Write(c.Text), warning).Symbols, c.Symbols) << c.Text;
    EXPECT_EQ(warning, "") << c.Text;
  }
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndOneLineWhy) {
  struct TCase {
    std::string Text;
    const char* Why;
  } const cases[] = {
      {"symbols=yes\n", "is damaged (line 1 is not understood)"},
      {"symbols=on\ncolour=red\n", "is damaged (line 2 is not understood)"},
      {"symbols\n", "is damaged (line 1 is not understood)"},
      {std::string("symbols=on\0", 11), "is damaged (it is not a settings file)"},
      {"symbols=on\n" + std::string(5000, '#'), "larger than a settings file"},
  };
  for (const TCase& c : cases) {
    std::string warning;
    EXPECT_EQ(LoadSettings(Write(c.Text), warning), TSettings{}) << c.Why;
    EXPECT_NE(warning.find(c.Why), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
  }
}

// What a player's folder may hold instead of a settings file: the defaults
// and one line, never an exception, a hang or a block on a FIFO; only a
// missing file (a first start) is not worth a word.
TEST_F(SettingsTest, WhatIsNoSettingsFileGivesDefaultsWithoutAHang) {
  const fs::path loop = dir_ / "loop";
  fs::create_symlink("loop", loop);
  const fs::path fifo = dir_ / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  // A folder that may not be searched; the superuser may search any, so a
  // name the system refuses to look up stands in for it then.
  fs::create_directories(dir_ / "locked" / "vantrel2");
  fs::permissions(dir_ / "locked", fs::perms::none);
  const fs::path locked = geteuid() != 0 ? dir_ / "locked" / "vantrel2" / "settings"
                                         : dir_ / std::string(300, 'x') / "settings";
  struct TCase {
    fs::path Path;
    const char* Why;  // nullptr: nothing said
  } const cases[] = {
      {loop, "it is a loop of links, not a settings file"},
      {fifo, "it is a FIFO, not a settings file"},
      {dir_ / "folder", "it is a folder, not a settings file"},
      {locked, "cannot be read ("},
      {dir_ / "none", nullptr},
      {dir_ / "none" / "settings", nullptr},
  };
  for (const TCase& c : cases) {
    std::string warning = "stale";
    EXPECT_EQ(LoadSettings(c.Path, warning), TSettings{}) << c.Path;
    if (c.Why == nullptr) {
      EXPECT_EQ(warning, "") << c.Path;
    } else {
      EXPECT_NE(warning.find(c.Why), std::string::npos) << warning;
      EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    }
  }
  fs::permissions(dir_ / "locked", fs::perms::owner_all);
}

// A player who keeps the file elsewhere and links to it keeps the link.
TEST_F(SettingsTest, SavingThroughALinkReplacesTheFileItLeadsTo) {
  const fs::path real = dir_ / "dotfiles" / "settings";
  fs::create_directories(real.parent_path());
  std::ofstream(real) << "symbols=off\n";
  const fs::path link = dir_ / "vantrel2" / "settings";
  fs::create_directories(link.parent_path());
  fs::create_symlink(real, link);
  ASSERT_TRUE(SaveSettings(link, TSettings{true}));
  EXPECT_TRUE(fs::is_symlink(link));
  std::string warning;
  EXPECT_EQ(LoadSettings(real, warning), TSettings{true});
}

TEST_F(SettingsTest, UnwritablePlaceIsReportedAndLeavesNothingBehind) {
  // A file where the folder should be.
  std::ofstream(dir_ / "vantrel2") << "x";
  EXPECT_FALSE(SaveSettings(dir_ / "vantrel2" / "settings", TSettings{true}));
  EXPECT_FALSE(SaveSettings({}, TSettings{true}));
  // A folder where the file should be: the new file is not left lying.
  fs::create_directories(dir_ / "cfg" / "settings");
  EXPECT_FALSE(SaveSettings(dir_ / "cfg" / "settings", TSettings{true}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "cfg"), {}), 1);
}

}  // namespace
