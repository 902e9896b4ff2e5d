// The record of which font files the configuration gave: trusted only while
// every place it watches is unchanged (a font dropped into a sub-folder
// included) and it watches every place asked of it; a damaged record is no
// record, and an answer that failed is dropped.
#include "platform/fonts/font_file_cache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class FontFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = MakeTempFolder("vantrel-font-record-");
    fs::create_directories(dir_ / "fonts" / "truetype");
    font_ = (dir_ / "fonts" / "truetype" / "Serif-Bold.ttf").string();
    std::ofstream(font_) << "a font";
    record_ = (dir_ / "record").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The places a run found the answers in: a font folder and its
  // sub-folder, and a configuration file that is not there yet.
  std::vector<std::string> Places() const {
    return {(dir_ / "fonts").string(), (dir_ / "fonts" / "truetype").string(),
            (dir_ / "local.conf").string()};
  }
  void EarlierRun() {
    TFontFileCache earlier(record_, {});
    earlier.Remember("Liberation Serif", true, false, font_);
    earlier.Save(Places());
  }
  std::string FindNow(const std::vector<std::string>& mustWatch = {}) const {
    return TFontFileCache(record_, mustWatch).Find("Liberation Serif", true, false);
  }

  fs::path dir_;
  std::string font_, record_;
};

TEST_F(FontFileCacheTest, AnAnswerIsFoundForItsFamilyAndStyleOnly) {
  EarlierRun();
  const TFontFileCache now(record_, Places());
  EXPECT_EQ(now.Find("Liberation Serif", true, false), font_);
  EXPECT_EQ(now.Find("Liberation Serif", false, false), "");
  EXPECT_EQ(now.Find("Liberation Serif", true, true), "");
  EXPECT_EQ(now.Find("Liberation Sans", true, false), "");
}

TEST_F(FontFileCacheTest, AnyChangeFontconfigWouldSeeMeansAskingAgain) {
  struct TCase {
    const char* Change;
    void (*Make)(const fs::path& dir);
  } const cases[] = {
      {"a font dropped into a sub-folder of a font folder",
       [](const fs::path& dir) { std::ofstream(dir / "fonts" / "truetype" / "New.ttf") << "f"; }},
      {"a configuration file appeared",
       [](const fs::path& dir) { std::ofstream(dir / "local.conf") << "<fontconfig/>"; }},
      {"a font folder's time changed",
       [](const fs::path& dir) {
         fs::last_write_time(dir / "fonts",
                             fs::last_write_time(dir / "fonts") + std::chrono::seconds(1));
       }},
  };
  for (const TCase& c : cases) {
    TearDown();
    SetUp();
    EarlierRun();
    ASSERT_EQ(FindNow(), font_) << c.Change;
    c.Make(dir_);
    EXPECT_EQ(FindNow(), "") << c.Change;
  }
}

// The player's folders moved (another XDG_DATA_HOME): the record never
// looked at the new font folder, so it cannot vouch for it.
TEST_F(FontFileCacheTest, ARecordThatDoesNotWatchAPlaceAskedForIsNotTrusted) {
  EarlierRun();
  EXPECT_EQ(FindNow({(dir_ / "fonts").string()}), font_);
  EXPECT_EQ(FindNow({(dir_ / "elsewhere" / "fonts").string()}), "");
}

TEST_F(FontFileCacheTest, ADamagedRecordIsNoRecordAndIsReplacedByTheNextAnswers) {
  EarlierRun();
  std::string good;
  {
    std::ifstream in(record_);
    good.assign(std::istreambuf_iterator<char>(in), {});
  }
  const std::string damaged[] = {
      "",
      "garbage",
      good.substr(0, good.size() - 8),
      "vantrel2 font files 1\n" + good.substr(good.find('\n') + 1),
      good + "face\tX\t2\t0\t/f.ttf\n",
      good + "face\tX\t0\t0\trelative.ttf\n",
      good + std::string(300 * 1024, 'x'),
  };
  for (const std::string& text : damaged) {
    std::ofstream(record_, std::ios::binary | std::ios::trunc) << text;
    EXPECT_EQ(FindNow(), "") << text.substr(0, 60);
  }
  EarlierRun();
  EXPECT_EQ(FindNow(), font_);
}

TEST_F(FontFileCacheTest, AForgottenAnswerIsNotKept) {
  EarlierRun();
  {
    TFontFileCache now(record_, {});
    now.Remember("Liberation Sans", false, false, font_);
    now.Forget("Liberation Serif", true, false);
    now.Save(Places());
  }
  const TFontFileCache next(record_, {});
  EXPECT_EQ(next.Find("Liberation Serif", true, false), "");
  EXPECT_EQ(next.Find("Liberation Sans", false, false), font_);
}

TEST_F(FontFileCacheTest, WhatCannotBeKeptOnALineIsNotKept) {
  {
    TFontFileCache earlier(record_, {});
    earlier.Remember("Two\nLines", false, false, font_);
    earlier.Remember("Tab\tbed", false, false, font_);
    earlier.Remember("Liberation Serif", true, false, font_);
    earlier.Save(Places());
  }
  const TFontFileCache now(record_, {});
  EXPECT_EQ(now.Find("Two\nLines", false, false), "");
  EXPECT_EQ(now.Find("Tab\tbed", false, false), "");
  EXPECT_EQ(now.Find("Liberation Serif", true, false), font_);
  // A place that cannot be watched: nothing is kept at all.
  fs::remove(record_);
  TFontFileCache unwatchable(record_, {});
  unwatchable.Remember("Liberation Serif", true, false, font_);
  unwatchable.Save({"/fonts\nwith a line break"});
  EXPECT_FALSE(fs::exists(record_));
}

}  // namespace
