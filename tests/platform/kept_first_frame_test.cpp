// A start takes the texts of its first frame as the last start kept them,
// pictures and all, only while the faces and the renderer they came from are
// unchanged; whatever else it needs is measured and drawn by the faces.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/fonts/first_texts.h"
#include "platform/fonts/fonts.h"

namespace fs = std::filesystem;

namespace {

const TFontRequest kFont{"Arial", 20};

bool AllOf(const TTextImage& image, std::uint8_t value) {
  return !image.Alpha.empty() && std::all_of(image.Alpha.begin(), image.Alpha.end(),
                                             [&](std::uint8_t a) { return a == value; });
}

class KeptFirstFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"}) {
      if (std::getenv(name) != nullptr) GTEST_SKIP() << name << " keeps the font files uncached";
    }
    char dir[] = "/tmp/kept-first-frame-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
    file_ = (dir_ / "vantrel2" / "texts").string();
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // One start of the program, in a process of its own with the cache in the
  // test's folder: the fonts prepared as at a start, then `frame`, which
  // draws the first frame; true when it says all went as expected.
  bool Start(const std::function<bool()>& frame, const char* freetypeProperties = nullptr) const {
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("XDG_CACHE_HOME", dir_.c_str(), 1);
      if (freetypeProperties != nullptr) ::setenv("FREETYPE_PROPERTIES", freetypeProperties, 1);
      { const TFontPreparation prepared({kFont}); }
      const bool ok = frame();
      FirstFrameShown();
      FinishFontPreparation();
      ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // What the last start kept, its pictures made flat grey: a start that
  // takes them shows grey, one that draws with the faces does not.
  void MarkKeptPictures() const {
    TFirstFrame kept = ReadFirstFrame(file_);
    for (TFirstText& t : kept.Texts) std::fill(t.Image.Alpha.begin(), t.Image.Alpha.end(), 0x7F);
    WriteFirstFrame(file_, kept);
  }

  fs::path dir_;
  std::string file_;
};

TEST_F(KeptFirstFrameTest, TheFirstFramesTextsAreKeptAsTheyWereMeasuredAndDrawn) {
  int width = 0, height = 0;
  ASSERT_TRUE(Start([&] {
    width = TextWidth(kFont, "Level");
    height = FontHeight(kFont);
    return !RenderText(kFont, "Score").Alpha.empty() && width > 0 && height > 0;
  }));
  const TFirstFrame kept = ReadFirstFrame(file_);
  EXPECT_NE(kept.Stamp, "");
  ASSERT_EQ(kept.Texts.size(), 2u);
  EXPECT_EQ(kept.Texts[0].Utf8, "Level");
  EXPECT_FALSE(kept.Texts[0].Drawn);
  EXPECT_TRUE(kept.Texts[0].Image.Alpha.empty()) << "a measured text keeps no picture";
  EXPECT_EQ(kept.Texts[1].Utf8, "Score");
  EXPECT_TRUE(kept.Texts[1].Drawn);
  EXPECT_EQ(kept.Texts[1].Image.Alpha.size(),
            std::size_t(kept.Texts[1].Image.Width) * std::size_t(kept.Texts[1].Image.Height));
  ASSERT_EQ(kept.Heights.size(), 1u);
  EXPECT_EQ(kept.Heights[0].Font, kFont);
  EXPECT_GT(kept.Heights[0].Height, 0);
}

TEST_F(KeptFirstFrameTest, TheNextStartTakesThemAndDrawsTheRestWithTheFaces) {
  ASSERT_TRUE(Start([] { return !RenderText(kFont, "Score").Alpha.empty(); }));
  MarkKeptPictures();
  EXPECT_TRUE(Start([] {
    return AllOf(RenderText(kFont, "Score"), 0x7F) && !RenderText(kFont, "Other").Alpha.empty() &&
           !AllOf(RenderText(kFont, "Other"), 0x7F);
  }));
}

TEST_F(KeptFirstFrameTest, ANewRendererSettingMeansDrawingAgain) {
  ASSERT_TRUE(Start([] { return !RenderText(kFont, "Score").Alpha.empty(); }));
  MarkKeptPictures();
  EXPECT_TRUE(Start(
      [] {
        const TTextImage& image = RenderText(kFont, "Score");
        return !image.Alpha.empty() && !AllOf(image, 0x7F);
      },
      "truetype:interpreter-version=35"));
}

}  // namespace
