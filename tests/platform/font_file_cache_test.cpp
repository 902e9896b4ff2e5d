// The files fontconfig gave, kept between runs: trusted only while the
// places they depend on are unchanged and the file is still there, and a
// damaged record is no record.
#include "platform/fonts/font_file_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FontFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("font-cache-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "conf.d");
    font_ = (dir_ / "Serif-Bold.ttf").string();
    std::ofstream(font_) << "a font";
    kept_ = (dir_ / "fonts").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Watched() const {
    return {(dir_ / "conf.d").string(), (dir_ / "local.conf").string()};
  }
  // What an earlier run found and kept.
  void EarlierRun() {
    TFontFileCache earlier(kept_, Watched());
    earlier.Remember("Liberation Serif", true, false, font_);
    earlier.Save();
  }
  std::string FindNow() const {
    return TFontFileCache(kept_, Watched()).Find("Liberation Serif", true, false);
  }

  fs::path dir_;
  std::string font_, kept_;
};

TEST_F(FontFileCacheTest, AnswerOfAnEarlierRunIsFoundForItsFamilyAndStyleOnly) {
  EarlierRun();
  TFontFileCache now(kept_, Watched());
  EXPECT_EQ(now.Find("Liberation Serif", true, false), font_);
  EXPECT_EQ(now.Find("Liberation Serif", false, false), "");
  EXPECT_EQ(now.Find("Liberation Serif", true, true), "");
  EXPECT_EQ(now.Find("Liberation Sans", true, false), "");
}

TEST_F(FontFileCacheTest, AnyChangeToAWatchedPlaceOrTheFileMeansAskingAgain) {
  struct TCase {
    const char* change;
    void (*make)(const fs::path& dir, const std::string& font);
  };
  const TCase cases[] = {
      {"a configuration folder changed",
       [](const fs::path& dir, const std::string&) {
         fs::last_write_time(dir / "conf.d",
                             fs::last_write_time(dir / "conf.d") + std::chrono::seconds(1));
       }},
      {"a configuration file appeared",
       [](const fs::path& dir, const std::string&) {
         std::ofstream(dir / "local.conf") << "<x/>";
       }},
      {"the font file is gone", [](const fs::path&, const std::string& font) { fs::remove(font); }},
  };
  for (const TCase& c : cases) {
    SetUp();
    EarlierRun();
    ASSERT_EQ(FindNow(), font_) << c.change;
    c.make(dir_, font_);
    EXPECT_EQ(FindNow(), "") << c.change;
    TearDown();
  }
}

TEST_F(FontFileCacheTest, DamagedRecordIsNoRecordAndIsReplacedByTheNextAnswers) {
  EarlierRun();
  std::string good;
  {
    std::ifstream in(kept_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string damaged[] = {
      "",
      "garbage",
      good.substr(0, good.size() / 2),
      "vantrel2 font files 2\n" + good.substr(good.find('\n') + 1),
      good + std::string(70 * 1024, 'x'),
  };
  for (const std::string& text : damaged) {
    std::ofstream(kept_, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(FindNow(), "") << text.substr(0, 60);
  }
  EarlierRun();
  EXPECT_EQ(FindNow(), font_);
}

TEST_F(FontFileCacheTest, NamesThatCannotBeKeptOnALineAreNotKept) {
  {
    TFontFileCache earlier(kept_, Watched());
    earlier.Remember("Two\nLines", false, false, font_);
    earlier.Remember("Tab\tbed", false, false, font_);
    earlier.Remember(std::string(300, 'F'), false, false, font_);
    earlier.Remember("Liberation Serif", true, false, font_);
    earlier.Save();
  }
  TFontFileCache now(kept_, Watched());
  EXPECT_EQ(now.Find("Two\nLines", false, false), "");
  EXPECT_EQ(now.Find("Tab\tbed", false, false), "");
  EXPECT_EQ(now.Find(std::string(300, 'F'), false, false), "");
  EXPECT_EQ(now.Find("Liberation Serif", true, false), font_);
}

TEST(FontFileCachePlace, NothingIsKeptWhenTheEnvironmentNamesTheConfiguration) {
  setenv("XDG_CACHE_HOME", fs::temp_directory_path().c_str(), 1);
  EXPECT_NE(FontFileCachePath(), "");
  setenv("FONTCONFIG_FILE", "/elsewhere/fonts.conf", 1);
  EXPECT_EQ(FontFileCachePath(), "");
  unsetenv("FONTCONFIG_FILE");
  unsetenv("XDG_CACHE_HOME");
}

}  // namespace
