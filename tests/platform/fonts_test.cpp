// Texts drawn from font files the player may change under the game: a face
// keeps working when its file is cut short while the game runs, and a face
// that cannot be opened is reported once and costs nothing more.
#include "platform/fonts/fonts.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/temp_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSystemFonts = "/usr/share/fonts/truetype/liberation2";

// A font folder and a fontconfig configuration of the suite's own, read once
// per process: Liberation Sans and Serif, copied.
class FontsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = MakeTempFolder("vantrel-fonts-");
    fs::create_directories(dir_ / "fonts");
    for (const char* name : {"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf"}) {
      fs::copy_file(kSystemFonts / name, dir_ / "fonts" / name);
    }
    std::ofstream(dir_ / "fonts.conf")
        << "<?xml version=\"1.0\"?><fontconfig><dir>" << (dir_ / "fonts").string()
        << "</dir><cachedir>" << (dir_ / "cache").string() << "</cachedir></fontconfig>";
    setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  static void CutShort(const char* name) {
    ASSERT_EQ(truncate((dir_ / "fonts" / name).c_str(), 2000), 0);
  }

  static fs::path dir_;
};

fs::path FontsTest::dir_;

bool Drawn(const TTextImage& image) {
  return image.Width > 0 &&
         std::any_of(image.Alpha.begin(), image.Alpha.end(), [](std::uint8_t a) { return a > 0; });
}

TEST_F(FontsTest, AFaceOutlivesItsFileCutShortInPlay) {
  const TFontRequest arial{"Arial", 20};
  ASSERT_TRUE(Drawn(RenderText(arial, "Score")));
  CutShort("LiberationSans-Regular.ttf");
  // New glyphs and a new size, read from the face after the cut.
  for (int pixels : {20, 13, 31}) {
    const TFontRequest at{"Arial", pixels};
    EXPECT_TRUE(Drawn(RenderText(at, "Level 12: QWXYZ 0123456789"))) << pixels;
    EXPECT_GT(FontHeight(at), pixels) << pixels;
  }
}

TEST_F(FontsTest, AFaceThatCannotOpenIsReportedOnce) {
  FontHeight({"Arial", 16});  // the configuration is read with the file whole
  CutShort("LiberationSerif-Regular.ttf");
  const TFontRequest times{"Times New Roman", 16};
  ::testing::internal::CaptureStderr();
  for (const char* text : {"one", "two", "three"}) RenderText(times, text);
  TextWidth(times, "four");
  FontHeight(times);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;  // the file, the face
  EXPECT_NE(said.find("cannot use the font file " + (dir_ / "fonts").string() +
                      "/LiberationSerif-Regular.ttf"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("no usable font for \"Times New Roman\""), std::string::npos) << said;
}

}  // namespace
