// The first frame's texts, kept between runs: what is written is read back
// as it was, what a line cannot hold is left out, and a damaged or foreign
// file is nothing kept at all.
#include "platform/fonts/first_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives a test a folder named after the process id, so that test programs running at once do not
// share one. The file itself does not exist until Put or WriteFirstFrame makes it.
class FirstTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("first-texts-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    file_ = (dir_ / "texts").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before the next read. Opening it also empties what an earlier Put left.
  void Put(const std::string& bytes) const { std::ofstream(file_, std::ios::binary) << bytes; }

  fs::path dir_;
  std::string file_;
};

TFontRequest Font(std::string family, int pixels) {
  TFontRequest f;
  f.Family = std::move(family);
  f.Pixels = pixels;
  return f;
}

// A measured text, or a drawn one with a picture whose bytes count up.
TFirstText Text(TFontRequest font, std::string utf8, int width, int height = 0) {
  // A height of 0 marks the text as measured only and leaves the picture without bytes. A 3 by 2
  // picture gets the six bytes 0, 7, 14, 21, 28 and 35; in longer ones the values wrap at 256.
  TFirstText t{std::move(font), std::move(utf8), height > 0, {width, height, {}}};
  for (int i = 0; i < width * height; ++i) t.Image.Alpha.push_back(std::uint8_t(i * 7));
  return t;
}

TEST_F(FirstTextsTest, WhatIsWrittenIsReadBackInOrderWithEveryStyle) {
  TFirstFrame frame;
  // Tabs also separate the fields of the file, yet those inside a stamp must come back unchanged.
  frame.Stamp = "/fonts/a.ttf=1.2\t/lib/libfreetype.so.6=3.4\tFREETYPE_PROPERTIES=";
  TFontRequest bold = Font("Times New Roman", 53), styled = Font("Arial", 9);
  bold.Bold = true;
  styled.Italic = styled.Underline = styled.StrikeOut = true;
  frame.Texts = {Text(bold, "BONUS", 180), Text(styled, "Right Mouse Button", 90, 11),
                 Text(Font("Times New Roman", 12), "\xD0\x91\xD0\x9E\xD0\x9D", 3, 2),
                 // A picture may hold line ends and tabs among its bytes.
                 Text(Font("Arial", 9), "x", 10, 1)};
  // Ten bytes for a picture of 10 by 1. A reader has to take them by that count; one that looked
  // for the line end would stop at the first byte.
  frame.Texts.back().Image.Alpha = {'\n', '\t', 0, 255, '\n', 'a', 0, 0, '\r', '\n'};
  frame.Heights = {{bold, 61}, {styled, 10}};
  WriteFirstFrame(file_, frame);
  EXPECT_EQ(ReadFirstFrame(file_), frame);
}

TEST_F(FirstTextsTest, WhatALineCannotHoldIsLeftOut) {
  TFirstFrame frame;
  const TFirstText kept = Text(Font("Arial", 9), "kept", 20, 3);
  // An entry that cannot be written is skipped alone: the good text at the end must still arrive.
  frame.Texts = {Text(Font("Arial", 9), "a\ttab", 5),
                 Text(Font("Arial", 9), "a\nline end", 5),
                 Text(Font("Arial", 0), "no size", 5),
                 Text(Font("Arial", 9), std::string(300, 'x'), 5),
                 Text(Font("Ari\tal", 9), "tab in the family", 5),
                 kept};
  frame.Texts[0].Image.Alpha.push_back(1);  // a picture of the wrong size
  // A size of 0 pixels is refused for heights as it is for texts, so only the second entry is
  // expected back.
  frame.Heights = {{Font("Arial", 0), 10}, {Font("Arial", 9), 11}};
  frame.Stamp = "a\nline end";
  WriteFirstFrame(file_, frame);
  const TFirstFrame read = ReadFirstFrame(file_);
  EXPECT_EQ(read.Texts, std::vector<TFirstText>{kept});
  EXPECT_EQ(read.Heights, std::vector<TFirstHeight>{frame.Heights.back()});
  EXPECT_EQ(read.Stamp, "") << "a stamp is kept whole or not at all";
}

TEST_F(FirstTextsTest, OnlyTheFirstOnesAreKept) {
  TFirstFrame frame;
  // Goes ten past the limit in both lists. Odd entries carry a 4 by 1 picture and even ones are
  // only measured, and the heights start at 1 pixel because size 0 would be left out for another
  // reason.
  for (std::size_t i = 0; i < kMaxFirstTexts + 10; ++i) {
    frame.Texts.push_back(Text(Font("Arial", 9), "text " + std::to_string(i), 4, int(i % 2)));
    frame.Heights.push_back({Font("Arial", int(i) + 1), 10});
  }
  WriteFirstFrame(file_, frame);
  frame.Texts.resize(kMaxFirstTexts);
  frame.Heights.resize(kMaxFirstTexts);
  EXPECT_EQ(ReadFirstFrame(file_), frame);
}

TEST_F(FirstTextsTest, ADamagedOrForeignFileIsNothingKept) {
  const std::string head = "vantrel2 first texts 2\nstamp\tS\n";
  // A text line holds family, pixels, five flags, width, height and the text. The picture follows
  // its line end as width times height raw bytes, here 2, and the next line starts right after
  // them with nothing between.
  const std::string good =
      head + "text\tArial\t9\t00001\t2\t1\tok" + "\n\x01\x02" + "height\tArial\t9\t00000\t11\n";
  Put(good);
  ASSERT_EQ(ReadFirstFrame(file_).Texts.size(), 1u) << "the well-formed file the cases start from";
  // Reading is all or nothing: a fault after good lines also discards the entries before it. The
  // picture cut short, for instance, announces 2 by 2, so 4 bytes, and has 2.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"another header", "vantrel2 first texts 1\nstamp\tS\n"},
      {"no stamp", "vantrel2 first texts 2\ntext\tArial\t9\t00000\t2\t0\tok\n"},
      {"flags of another length", head + "text\tArial\t9\t0000\t2\t0\tok\n"},
      {"a flag that is not 0 or 1", head + "text\tArial\t9\t00002\t2\t0\tok\n"},
      {"a size that is not a number", head + "text\tArial\t9px\t00000\t2\t0\tok\n"},
      {"a size beyond any font", head + "text\tArial\t100000\t00000\t2\t0\tok\n"},
      {"a picture larger than any text", head + "text\tArial\t9\t00001\t4000\t4000\tok\n"},
      {"a measured text with a picture", head + "text\tArial\t9\t00000\t2\t1\tok\n\x01\x02"},
      {"a picture cut short", head + "text\tArial\t9\t00001\t2\t2\tok\n\x01\x02"},
      {"a missing field", head + "text\tArial\t9\t00000\t2\tok\n"},
      {"an unknown line", head + "glyph\tArial\t9\n"},
      {"a bad line after good ones", good + "height\tArial\t9\n"},
      {"a last line without its end", good + "height\tArial\t9\t00000\t11"},
      {"longer than any file written", good + std::string(std::size_t(5) << 20, 'x')},
  };
  for (const auto& [what, bytes] : cases) {
    Put(bytes);
    EXPECT_EQ(ReadFirstFrame(file_), TFirstFrame{}) << what;
  }
  fs::remove(file_);
  EXPECT_EQ(ReadFirstFrame(file_), TFirstFrame{}) << "no file";
  // The path was freed by the removal above, so a folder can now take the file's name.
  fs::create_directory(file_);
  EXPECT_EQ(ReadFirstFrame(file_), TFirstFrame{}) << "a folder";
  EXPECT_EQ(ReadFirstFrame(""), TFirstFrame{}) << "nowhere";
}

}  // namespace
