// The texts of the first frame, kept between runs: what is written is read
// back as it was, what a line cannot hold is left out, and a damaged or
// foreign file is no list at all.
#include "platform/fonts/first_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FirstTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("first-texts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "texts").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Put(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }

  fs::path dir_;
  std::string file_;
};

TFirstText Text(std::string family, int pixels, std::string utf8, bool drawn) {
  TFirstText t;
  t.Font.Family = std::move(family);
  t.Font.Pixels = pixels;
  t.Utf8 = std::move(utf8);
  t.Drawn = drawn;
  return t;
}

TEST_F(FirstTextsTest, WhatIsWrittenIsReadBackInOrderWithEveryStyle) {
  std::vector<TFirstText> texts = {Text("Times New Roman", 53, "BONUS", false),
                                   Text("Arial", 9, "Right Mouse Button", true),
                                   Text("Times New Roman", 12, "\xD0\x91\xD0\x9E\xD0\x9D", true)};
  texts[0].Font.Bold = true;
  texts[1].Font.Italic = true;
  texts[2].Font.Underline = true;
  texts[2].Font.StrikeOut = true;
  WriteFirstTexts(file_, texts);
  EXPECT_EQ(ReadFirstTexts(file_), texts);
}

TEST_F(FirstTextsTest, WhatALineCannotHoldIsLeftOut) {
  const std::vector<TFirstText> texts = {Text("Arial", 9, "a\ttab", true),
                                         Text("Arial", 9, "a\nline end", true),
                                         Text("Arial", 0, "no size", true),
                                         Text("Arial", 9, std::string(300, 'x'), true),
                                         Text("Ari\tal", 9, "tab in the family", false),
                                         Text("Arial", 9, "kept", false)};
  WriteFirstTexts(file_, texts);
  EXPECT_EQ(ReadFirstTexts(file_), std::vector<TFirstText>{texts.back()});
}

TEST_F(FirstTextsTest, OnlyTheFirstOnesAreKept) {
  std::vector<TFirstText> texts;
  for (std::size_t i = 0; i < kMaxFirstTexts + 10; ++i) {
    texts.push_back(Text("Arial", 9, "text " + std::to_string(i), i % 2 == 0));
  }
  WriteFirstTexts(file_, texts);
  texts.resize(kMaxFirstTexts);
  EXPECT_EQ(ReadFirstTexts(file_), texts);
}

TEST_F(FirstTextsTest, ADamagedOrForeignFileIsNoList) {
  const std::string good = "vantrel2 first texts 1\nArial\t9\t00001\tkept\n";
  Put(good);
  ASSERT_EQ(ReadFirstTexts(file_).size(), 1u) << "the well-formed file the cases start from";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"another header", "vantrel2 font files 1\nArial\t9\t00001\tkept\n"},
      {"flags of another length", "vantrel2 first texts 1\nArial\t9\t0001\tkept\n"},
      {"a flag that is not 0 or 1", "vantrel2 first texts 1\nArial\t9\t00002\tkept\n"},
      {"a size that is not a number", "vantrel2 first texts 1\nArial\t9px\t00001\tkept\n"},
      {"a size beyond any font", "vantrel2 first texts 1\nArial\t100000\t00001\tkept\n"},
      {"a missing field", "vantrel2 first texts 1\nArial\t9\tkept\n"},
      {"a bad line after a good one", good + "Arial\t9\n"},
      {"longer than any list written", good + std::string(std::size_t(1) << 20, 'x')},
  };
  for (const auto& [what, bytes] : cases) {
    Put(bytes);
    EXPECT_TRUE(ReadFirstTexts(file_).empty()) << what;
  }
  fs::remove(file_);
  EXPECT_TRUE(ReadFirstTexts(file_).empty()) << "no file";
  fs::create_directory(file_);
  EXPECT_TRUE(ReadFirstTexts(file_).empty()) << "a folder";
  EXPECT_TRUE(ReadFirstTexts("").empty()) << "nowhere";
}

}  // namespace
