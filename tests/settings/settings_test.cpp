// The settings file: where it lives, what it holds, and that a missing or
// damaged one gives the defaults with a reason instead of stopping the game.
#include "settings/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
  EXPECT_FALSE(fs::exists(path.string() + ".new"));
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

TEST_F(SettingsTest, MissingOrDamagedFileGivesDefaultsAndOneLineWhy) {
  struct TCase {
    std::string Text;
    const char* Why;
  } const cases[] = {
      {"symbols=yes\n", "is damaged (line 1 is not understood)"},
      {"symbols=on\ncolour=red\n", "is damaged (line 2 is not understood)"},
      {"symbols\n", "is damaged (line 1 is not understood)"},
      {std::string("symbols=on\0", 11), "is damaged (it is not a settings file)"},
      {"symbols=on\n" + std::string(5000, '#'), "is damaged (it is not a settings file)"},
  };
  for (const TCase& c : cases) {
    std::string warning;
    EXPECT_EQ(LoadSettings(Write(c.Text), warning), TSettings{}) << c.Why;
    EXPECT_NE(warning.find(c.Why), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
  }
  std::string warning;
  EXPECT_EQ(LoadSettings(dir_ / "none", warning), TSettings{});
  EXPECT_NE(warning.find("does not exist"), std::string::npos) << warning;
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(LoadSettings(dir_ / "folder", warning), TSettings{});
  EXPECT_NE(warning.find("cannot be read"), std::string::npos) << warning;
}

TEST_F(SettingsTest, UnwritablePlaceIsReportedAndLeavesNothingBehind) {
  // A file where the folder should be.
  std::ofstream(dir_ / "vantrel2") << "x";
  EXPECT_FALSE(SaveSettings(dir_ / "vantrel2" / "settings", TSettings{true}));
  EXPECT_FALSE(SaveSettings({}, TSettings{true}));
  // A folder where the file should be: the new file is not left lying.
  fs::create_directories(dir_ / "cfg" / "settings");
  EXPECT_FALSE(SaveSettings(dir_ / "cfg" / "settings", TSettings{true}));
  EXPECT_FALSE(fs::exists(dir_ / "cfg" / "settings.new"));
}

}  // namespace
